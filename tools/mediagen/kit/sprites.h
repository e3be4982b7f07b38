#pragma once

#include "tools/mediagen/kit/picture.h"

namespace mediagen {

// A width × height picture whose every pixel is colourAt(x, y).
template <typename ColourAt> Picture shadePicture(int width, int height, ColourAt colourAt) {
    Picture pic(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pic.at(x, y) = colourAt(x, y);
    return pic;
}

// A round glow on black for additive sprites, `size` pixels square: a halo over the whole
// square and a brighter core `coreRadius` pixels wide, each falling off as (1 − d/r)^sharpness.
struct GlowLayer {
    Colour colour;
    float sharpness;
};
Picture glowSprite(int size, GlowLayer halo, float coreRadius, GlowLayer core);

} // namespace mediagen
