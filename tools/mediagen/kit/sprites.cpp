/*
 * Adds two concentric glows to a black square, so the core brightens the halo beneath it.
 */
#include "tools/mediagen/kit/sprites.h"

#include "tools/mediagen/kit/paint.h"

namespace mediagen {

Picture glowSprite(int size, GlowLayer halo, float coreRadius, GlowLayer core) {
    Picture pic(size, size);
    const float centre = size * 0.5f;
    // Pixel centres in the outermost rows and columns are at least this far away, so the halo
    // leaves the border black.
    addGlow(pic, centre, centre, centre - 0.5f, halo.colour, halo.sharpness);
    addGlow(pic, centre, centre, coreRadius, core.colour, core.sharpness);
    return pic;
}

} // namespace mediagen
