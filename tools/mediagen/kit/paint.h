#pragma once

#include "tools/mediagen/kit/picture.h"

#include <cstdint>

namespace mediagen {

// Drawing operations on pictures and masks. Everything adds or blends in linear floats; the
// JPEG and RAW writers clamp to 0..1 on output.

// Top row `top`, bottom row `bottom`, linear in between.
void fillVerticalGradient(Picture& pic, Colour top, Colour bottom);

// Adds colour × (1 − d/radius)^sharpness around (cx, cy), d the distance in pixels.
void addGlow(Picture& pic, float cx, float cy, float radius, Colour colour, float sharpness);

// Adds `rays` thin spikes from (cx, cy): bright near the centre, fading to `length`.
void addStarRays(Picture& pic, float cx, float cy, float length, int rays, Colour colour,
                 uint64_t seed);

// Smooth value noise that wraps at the picture edges (so a texture made from it tiles), summed
// over `octaves` with the cell count doubling each octave; the result spans 0..1.
Mask tileableNoise(int width, int height, int cells, int octaves, uint64_t seed);

// Independent uniform values per pixel (white noise, tiles trivially).
Mask whiteNoise(int width, int height, uint64_t seed);

// pic = pic + colour × mask(x − left, y − top) over the mask's area (clipped to the picture).
void addMask(Picture& pic, const Mask& mask, int left, int top, Colour colour);

// pic = mix(pic, colour, mask) over the mask's area (clipped to the picture).
void paintMask(Picture& pic, const Mask& mask, int left, int top, Colour colour);

// into = max(into, mask(x − left, y − top)) over the mask's area (clipped to `into`).
void addInto(Mask& into, const Mask& mask, int left, int top);

// Fills the rectangle [x0, x1) × [y0, y1) of a mask with `value` (clipped).
void fillRect(Mask& mask, int x0, int y0, int x1, int y1, float value);

// Blurs a mask with a box filter of the given radius, run three times (close to a Gaussian).
Mask blur(const Mask& mask, int radius);

// Scales a mask down to 0 over the `width` pixels next to its border, so whatever it paints
// has no visible edge where the mask ends.
void fadeBorder(Mask& mask, int width);

// The rectangle [x, x + w) × [y, y + h) of a picture as a new picture.
Picture crop(const Picture& pic, int x, int y, int w, int h);

} // namespace mediagen
