#pragma once

// A smooth curve through a row of control points, drawn as a chain of short line segments. The
// curve is a uniform Catmull-Rom spline (it runs through points 1 ... n - 3; the first and the
// last two points only shape its ends); each control point carries a colour that is
// interpolated along the curve and multiplied into a gradient from a start to an end colour.

#include "engine/curve_path.h"
#include "engine/material.h"
#include "engine/math3d.h"

#include <cstdint>

// A control point, or a point of the curve: where, and its colour.
struct SplinePoint {
    float x, y, z;
    float r, g, b, a;
};

class SplineLine {
  public:
    // n control points (at least 4) at the origin, white; `segments` line segments per draw.
    SplineLine(int pointCount, int segments);

    // The position of control point i (0 ... n - 1); its colour is kept.
    void setPoint(int i, float x, float y, float z);
    void setPointVector(int i, Vec3 v) { setPoint(i, v.x, v.y, v.z); }
    void setPointColour(int i, Rgba colour);
    int pointCount() const { return static_cast<int>(points_.pointCount()); }

    // The curve at t (0 at point 1, 1 at point n - 3); a t a hair past either end stays on
    // the end segment.
    SplinePoint evaluate(float t) const;

    // Curves are drawn into a line batch of the renderer, many of one look in one batch (one
    // draw call for all): open it with the first line's blend mode and depth test, add each
    // line's segments, end the batch.
    void beginBatch() const;
    // The whole curve once: through the current scene's camera when the points are scene
    // coordinates, straight onto the viewport when they are screen fractions.
    void addSegments();

    int segments;
    Rgba startColour{1, 1, 1, 1};
    Rgba endColour{1, 1, 1, 1};
    int screenSpace = 0; // 1: x from the left, y from the top, in fractions of the viewport
    int depthTest = 0;   // 1: segments are depth-tested
    int32_t blendMode = kBlendAlphaAdd;

  private:
    CurvePath points_; // 7 floats a point: x, y, z, red, green, blue, alpha
};
