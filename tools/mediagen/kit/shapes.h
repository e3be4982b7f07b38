#pragma once

#include "tools/mediagen/kit/picture.h"

#include <functional>

namespace mediagen {

// Flat shapes as signed distances (pixels, negative inside), drawn into masks with a one-pixel
// soft edge. Shapes combine by taking the smallest distance (union) or by outline().

using Distance = std::function<float(float x, float y)>;

Distance circle(float cx, float cy, float radius);
// A regular polygon with `sides` corners on a circle of `radius`, the first at `angle` radians.
Distance polygon(float cx, float cy, float radius, int sides, float angle);
// A star with `points` tips on a circle of `outer` radius and its notches on `inner`.
Distance star(float cx, float cy, float outer, float inner, int points, float angle);
// A line from (ax, ay) to (bx, by) with round ends, `width` wide.
Distance capsule(float ax, float ay, float bx, float by, float width);

// The band of `width` pixels around the shape's edge.
Distance outline(Distance shape, float width);
Distance unite(Distance a, Distance b);
// What is in `a` but not in `b`.
Distance subtract(Distance a, Distance b);

// Coverage of the shape in a width × height mask (pixel centres sampled).
Mask shapeMask(const Distance& shape, int width, int height);

} // namespace mediagen
