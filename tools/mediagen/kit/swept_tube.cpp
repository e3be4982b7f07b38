/*
 * Builds a tube in three passes over the spine: distances along it, a ring of points around each
 * spine point, then quads between neighbouring rings. The normal carried from one ring to the next
 * is what lines up their points, so rings must be made in spine order. Fewer than two points add
 * nothing.
 */
#include "tools/mediagen/kit/swept_tube.h"

#include "engine/math3d.h"

#include <cmath>

namespace mediagen {

namespace {

Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scale(const Vec3& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A zero vector comes back unchanged instead of as NaN; the end rings and repeated spine points
// rely on this.
Vec3 unit(const Vec3& a) {
    float l = std::sqrt(dot(a, a));
    return l > 0 ? scale(a, 1.0f / l) : a;
}

// A unit vector across `direction`.
Vec3 across(const Vec3& direction) {
    // The cross product vanishes when the two vectors are parallel, so a mostly vertical direction
    // uses the x axis instead.
    Vec3 helper = std::fabs(direction[1]) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return unit(cross(direction, helper));
}

} // namespace

void sweptTube(MeshBuilder& mesh, const std::vector<SpinePoint>& spine, int segments) {
    const size_t n = spine.size();
    if (n < 2) return;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        Vec3 d = sub(spine[i].at, spine[i - 1].at);
        along[i] = along[i - 1] + std::sqrt(dot(d, d));
    }
    // Falls back to 1 when all points coincide, so v never divides by zero.
    const float total = along.back() > 0 ? along.back() : 1.0f;

    // Rings: the spine's direction at each point (mean of its two segments), and a normal
    // carried from ring to ring (projected onto each new ring's plane) so the tube keeps its
    // twist.
    std::vector<std::vector<Vec3>> rings(n);
    Vec3 normal{};
    for (size_t i = 0; i < n; ++i) {
        // The missing side at either end is zero, so the sum below leaves the direction of the one
        // segment there.
        Vec3 in = i > 0 ? unit(sub(spine[i].at, spine[i - 1].at)) : Vec3{0, 0, 0};
        Vec3 out = i + 1 < n ? unit(sub(spine[i + 1].at, spine[i].at)) : Vec3{0, 0, 0};
        Vec3 direction = unit(add(in, out));
        // Removing the part along the new direction tilts the old normal just enough to be
        // perpendicular again. A fresh across() at each ring could jump where its helper axis
        // changes and twist the quads.
        normal = i == 0 ? across(direction)
                        : unit(sub(normal, scale(direction, dot(normal, direction))));
        Vec3 binormal = cross(direction, normal);
        for (int s = 0; s < segments; ++s) {
            float a = kTwoPi * float(s) / float(segments);
            Vec3 offset = add(scale(normal, std::cos(a)), scale(binormal, std::sin(a)));
            rings[i].push_back(add(spine[i].at, scale(offset, spine[i].radius)));
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 middle = scale(add(spine[i].at, spine[i + 1].at), 0.5f);
        float v0 = along[i] / total, v1 = along[i + 1] / total;
        for (int s = 0; s < segments; ++s) {
            // Points wrap round to 0 but u does not: with 8 segments the last quad runs from 0.875
            // to 1, not back to 0.
            int t = (s + 1) % segments;
            Vec3 p[4] = {rings[i][s], rings[i][t], rings[i + 1][t], rings[i + 1][s]};
            // Points from the middle of the spine segment to the middle of the quad, which gives
            // the facing without relying on corner order.
            Vec3 outward = sub(scale(add(add(p[0], p[1]), add(p[2], p[3])), 0.25f), middle);
            float u0 = float(s) / segments, u1 = float(s + 1) / segments;
            float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(p, uv, outward);
        }
    }
}

} // namespace mediagen
