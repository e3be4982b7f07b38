#pragma once

#include "tools/mediagen/kit/picture.h"

namespace mediagen {

// Soft strokes added onto a picture (black stays black under additive blending): each adds
// colour × (1 − d / halfWidth)^sharpness within halfWidth pixels of the stroke's centre line.

// The segment from (x0, y0) to (x1, y1), round at its ends.
void addLine(Picture& pic, float x0, float y0, float x1, float y1, float halfWidth, Colour colour,
             float sharpness = 1.5f);

// The circle of `radius` around (cx, cy), or only its arc from angle `from` to `to` (radians,
// counter-clockwise from +x with y down the picture).
void addArc(Picture& pic, float cx, float cy, float radius, float from, float to, float halfWidth,
            Colour colour, float sharpness = 1.5f);

} // namespace mediagen
