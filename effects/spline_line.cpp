/*
 * Draws a coloured spline as a chain of straight segments. Position and colour sit side by side as
 * seven floats per control point, so one evaluation of the path interpolates both. Drawing needs
 * beginBatch first, then addSegments, which steps along the curve and multiplies its colours into
 * the start-to-end gradient.
 */
#include "effects/spline_line.h"

#include "engine/mesh.h"
#include "engine/renderer_instance.h"

#include <algorithm>

namespace {

constexpr uint32_t kPointFloats = 7;
constexpr uint32_t kColourOffset = 3;

void setColour(float colour[4], const SplinePoint& p, const Rgba& gradient) {
    colour[0] = p.r * gradient.r;
    colour[1] = p.g * gradient.g;
    colour[2] = p.b * gradient.b;
    colour[3] = p.a * gradient.a;
}

} // namespace

SplineLine::SplineLine(int pointCount, int segmentCount)
    : segments(segmentCount),
      points_(static_cast<uint32_t>(pointCount > 0 ? pointCount : 0), kPointFloats) {
    // The member function gives the clamped count, zero for a negative argument; this-> is needed
    // because the parameter hides it.
    for (int i = 0; i < this->pointCount(); ++i)
        setPointColour(i, {1, 1, 1, 1});
}

void SplineLine::setPoint(int i, float x, float y, float z) {
    float* p = points_.point(static_cast<uint32_t>(i));
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

void SplineLine::setPointColour(int i, Rgba colour) {
    float* p = points_.point(static_cast<uint32_t>(i)) + kColourOffset;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

SplinePoint SplineLine::evaluate(float t) const {
    float v[kPointFloats];
    points_.evaluate(t, v);
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

void SplineLine::beginBatch() const { renderer().beginLines(blendMode, 0, depthTest); }

void SplineLine::addSegments() {
    // With 4 segments the step is 0.25: the first pass draws from t = 0 to 0.25, the fourth ends
    // at 1, and the gradient moves a quarter of the way each time.
    const float step = 1.0f / static_cast<float>(segments);
    Rgba g = startColour;
    const Rgba dg{(endColour.r - startColour.r) * step, (endColour.g - startColour.g) * step,
                  (endColour.b - startColour.b) * step, (endColour.a - startColour.a) * step};
    float t = 0.0f;
    SplinePoint p = evaluate(t);
    float colours[2][4]; // the segment's start and end
    setColour(colours[0], p, g);
    Vertex ends[2];
    ends[0].world = {p.x, p.y, p.z};

    Renderer& r = renderer();
    for (int i = 1; i <= segments; ++i) {
        // t and the gradient are accumulated, not recomputed from i
        t += step;
        g = {g.r + dg.r, g.g + dg.g, g.b + dg.b, g.a + dg.a};
        const SplinePoint q = evaluate(t);
        setColour(colours[1], q, g);
        if (screenSpace) {
            const float a[2] = {p.x, p.y};
            const float b[2] = {q.x, q.y};
            r.drawLine2D(a, b, colours);
        } else {
            ends[1].world = {q.x, q.y, q.z};
            // The vertex is reused for each segment, so its stamp is cleared; otherwise the new
            // position could pass as already projected.
            ends[1].frameStamp = kNeverProjected;
            r.drawLine3D(ends[0], ends[1], colours);
            ends[0] = ends[1]; // projected once: it starts the next segment
        }
        std::copy(colours[1], colours[1] + 4, colours[0]);
        p = q;
    }
}
