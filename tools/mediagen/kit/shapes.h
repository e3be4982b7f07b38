#pragma once

#include "tools/mediagen/kit/picture.h"
#include "tools/mediagen/kit/triangulate.h"

namespace mediagen {

// Anti-aliased line art and filled shapes on masks, in pixel coordinates (a pixel's centre at
// x + 0.5, y + 0.5). Each keeps the larger of the mask's value and the shape's coverage × value,
// so shapes drawn over each other merge into one outline.

// A stroke `width` pixels wide along the segment a-b, with round ends.
void strokeSegment(Mask& mask, Point2 a, Point2 b, float width, float value = 1.0f);
// The same along every segment of a path; `closed` joins the last point to the first.
void strokePath(Mask& mask, const Contour& path, float width, bool closed, float value = 1.0f);
// The inside of a polygon (even-odd rule), 4 × 4 samples a pixel.
void fillPolygon(Mask& mask, const Contour& polygon, float value = 1.0f);

// `steps` + 1 points along an ellipse from angle a0 to a1 (radians; 0 along +x, growing
// towards +y, which is down in a picture).
Contour ellipseArc(float cx, float cy, float rx, float ry, float a0, float a1, int steps);
// A whole ellipse as a closed polygon of `steps` points.
Contour ellipse(float cx, float cy, float rx, float ry, int steps = 96);

} // namespace mediagen
