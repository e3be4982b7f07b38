#pragma once

// A textured screen quad with a position, a size, an opacity and an angle, each of which can
// glide linearly to a target over a duration. Positions and sizes are fractions of the
// viewport measured against a virtual 640 x 480 screen, so a layer covers the same part of
// the screen at every resolution.
//
// Durations and steps share one unit, whichever the caller keeps: seconds for a layer drawn
// from a main loop, animation frames for one drawn from a scene callback (the callback is
// given frames, not seconds).

#include <cstdint>

struct Material;
struct ScreenQuad;
struct Texture;

// Layer2D::flags bits.
constexpr uint32_t kLayerHidden = 1;          // draw does nothing, glides stand still
constexpr uint32_t kLayerBorrowedTexture = 2; // the texture is not the layer's to release
constexpr uint32_t kLayerFading = 4;          // opacity glide running
constexpr uint32_t kLayerGlidingScaleX = 8;
constexpr uint32_t kLayerGlidingScaleY = 16;
constexpr uint32_t kLayerGlidingX = 32;
constexpr uint32_t kLayerGlidingY = 64;
constexpr uint32_t kLayerGlidingAngle = 128;
constexpr uint32_t kLayerCallerBatches = 256; // the caller opens and closes the batch

// The virtual screen every size is measured against.
constexpr float kVirtualScreenWidth = 640.0f;
constexpr float kVirtualScreenHeight = 480.0f;

class Layer2D {
  public:
    Layer2D();
    // Loads the picture (empty basePath) and sizes the layer by width x height pixels, or by
    // the picture's own size where they are 0.
    Layer2D(const char* fileName, uint32_t textureFlags, float width, float height);
    ~Layer2D();
    Layer2D(const Layer2D&) = delete;
    Layer2D& operator=(const Layer2D&) = delete;

    // A RAW alpha mask over the picture; a mask that cannot be applied is reported, not fatal.
    void setMask(const char* fileName);
    // Takes a texture owned elsewhere, sized as width x height pixels.
    void shareTexture(Texture* texture, float width, float height);
    // Flags, material, quad, texture (borrowed), position, size and opacity with their glides;
    // not the angle. `other` must outlive this layer.
    void copyFrom(const Layer2D& other);

    // Puts the top-left corner of the current display size at (left, top).
    void placeCorner(float left, float top);
    // Scales so the layer covers the fraction s of the viewport's width and height.
    void setDisplaySize(float s);
    void setDisplayWidth(float s);
    void setDisplayHeight(float s);
    // Shows only that rectangle of the picture, in pixels.
    void setPixelWindow(float left, float right, float top, float bottom);
    // Shows that rectangle in texture units; a span above 1 tiles a repeating texture.
    void setTextureWindow(float leftS, float rightS, float topT, float bottomT);

    // Each sets the value to `from` and glides it to `to` over `duration`.
    void fadeAlpha(float from, float to, float duration);
    void glideX(float from, float to, float duration);
    void glideY(float from, float to, float duration);
    void glideScaleX(float from, float to, float duration);
    void glideScaleY(float from, float to, float duration);
    void glideScale(float from, float to, float duration);
    void glideAngle(float from, float to, float duration);

    // Advances the glides by `step` and draws the quad (nothing when it would leave every
    // pixel as it is).
    void draw(float step);
    // Drawn now, the layer would leave every pixel as it is (see draw).
    bool leavesThePictureAlone() const;

    void hide() { flags |= kLayerHidden; }
    void show() { flags &= ~kLayerHidden; }
    bool hidden() const { return (flags & kLayerHidden) != 0; }
    bool fading() const { return (flags & kLayerFading) != 0; }

    uint32_t flags = 0;
    int32_t rotationMode = 1; // 1: a rigid rectangle turns; 0: the corners sit on a circle
    Texture* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    Material* material; // owned, named "Tivra"
    ScreenQuad* quad;   // owned, on material
    float x = 0.5f, y = 0.5f;
    float targetX = 0.5f, targetY = 0.5f;
    float speedX = 0.0f, speedY = 0.0f;
    float baseWidth = 0.4f, baseHeight = 0.53333336f; // a 256 x 256 picture
    float scaleX = 1.0f, scaleY = 1.0f;
    float targetScaleX = 1.0f, targetScaleY = 1.0f;
    float speedScaleX = 0.0f, speedScaleY = 0.0f;
    float alpha = 1.0f, targetAlpha = 1.0f, speedAlpha = 0.0f;
    float angle = 0.0f, targetAngle = 0.0f, speedAngle = 0.0f;

    // The glides alone, as draw advances them.
    void advance(float step);

  private:
    void releaseTexture();
    void sizeFromPicture(float givenWidth, float givenHeight);
    void setTextureWindowCorners(float leftS, float rightS, float topT, float bottomT);
    void writeCorners(float halfWidth, float halfHeight);
};

// Draws the layer, then hides it once the glide of `glideBit` (the opacity's unless said) has
// ended: a flash or a dip that has run its course, a text that has scrolled out.
void drawThenHide(Layer2D& layer, float step, uint32_t glideBit = kLayerFading);

// The life of a word that fades in once: when its fade-in has ended it starts fading out over
// `fadeOutDuration`; when that has ended too it hides. Call after each draw.
void fadeOutOnceShown(Layer2D& layer, float fadeOutDuration);
