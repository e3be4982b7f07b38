#pragma once

// Hundreds of copies of one picture sliding up and down along the left screen edge and,
// mirrored, along the right one, all under one level that the scenes fade on their cues.

#include "effects/glide.h"

#include <vector>

// The strip picture, its material and quad, shared by every PictureStrips of the show.
void createPictureOverlay();
void releasePictureOverlay();

struct PictureStrip {
    float position; // vertical centre, screen fractions
    float speed;    // screen fractions per second; positive moves down
    float size;     // scale of the picture
    float alpha;
    int leftSide; // 1: left edge; 0: right edge, mirrored
};

class PictureStrips {
  public:
    // Four draws per strip from the show's generator; strips alternate left and right.
    explicit PictureStrips(int count);

    // The level glides from `from` to `to` over `seconds`.
    void fadeLevel(float from, float to, float seconds);
    // Moves every strip and draws it; nothing at all while the level is below 0.01.
    void draw(float seconds);

    Glide level{1.0f, 1.0f, 0.0f, false};
    std::vector<PictureStrip> strips;
};
