#pragma once

// Four glows that pulse at random places: each restart puts them somewhere new, fades them in
// while they grow or shrink, and fades them out once in.

class Layer2D;

constexpr int kGlowSpriteCount = 4;

class GlowSprites {
  public:
    explicit GlowSprites(const char* picture);
    ~GlowSprites();
    GlowSprites(const GlowSprites&) = delete;
    GlowSprites& operator=(const GlowSprites&) = delete;

    // Five draws from the show's generator per glow: place, fade-in time, scale glide.
    void restart();
    void update(float seconds);

    Layer2D* layers[kGlowSpriteCount]; // owned; the first holds the picture the others borrow
    bool fadingIn[kGlowSpriteCount] = {};
};
