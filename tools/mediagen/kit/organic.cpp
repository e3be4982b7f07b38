/*
 * Makes smooth, irregular shapes: a curve through control points, a tube of varying radius along a
 * spine, and a sphere pushed in and out by a function. The tube and the blob compute their points
 * afresh for each quad and rely on MeshBuilder to weld the ones that coincide. Each also gives
 * quad() a rough outward direction, which decides the side the faces show.
 */
#include "tools/mediagen/kit/organic.h"

#include "engine/math3d.h"
#include "tools/mediagen/kit/vec3_ops.h"

#include <cmath>

namespace mediagen {

namespace {

// Any unit vector at right angles to `d`.
Vec3 perpendicular(const Vec3& d) {
    // Crossing with an axis close to `d` would leave almost nothing to normalise, so a steep `d`
    // is crossed with x instead of y.
    Vec3 other = std::fabs(d[1]) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return unit(cross(d, other));
}

} // namespace

// A Catmull-Rom spline: each span runs from p1 to p2, and the neighbours p0 and p3 shape its
// tangents. At either end the missing neighbour is replaced by the end point itself. The control
// list must not be empty.
std::vector<Vec3> curveThrough(const std::vector<Vec3>& c, int steps) {
    std::vector<Vec3> out;
    const size_t n = c.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec3& p0 = c[i == 0 ? 0 : i - 1];
        const Vec3& p1 = c[i];
        const Vec3& p2 = c[i + 1];
        const Vec3& p3 = c[i + 2 < n ? i + 2 : n - 1];
        // Stops short of t = 1, which is the next span's first point; the final control point is
        // added after the loop. Four controls at 8 steps give 3 × 8 + 1 = 25 points.
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / float(steps), t2 = t * t, t3 = t2 * t;
            Vec3 p;
            for (int k = 0; k < 3; ++k)
                p[k] = 0.5f * (2 * p1[k] + (-p0[k] + p2[k]) * t +
                               (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                               (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3);
            out.push_back(p);
        }
    }
    out.push_back(c.back());
    return out;
}

void tube(MeshBuilder& mesh, const std::vector<TubePoint>& spine, int sides, float vPerUnit) {
    const size_t n = spine.size();
    if (n < 2) return;
    // ring frames carried along the spine without twisting
    std::vector<Vec3> normals(n), binormals(n);
    std::vector<float> along(n, 0.0f);
    Vec3 normal = perpendicular(unit(spine[1].centre - spine[0].centre));
    for (size_t i = 0; i < n; ++i) {
        const Vec3& here = spine[i].centre;
        const Vec3& ahead = spine[i + 1 < n ? i + 1 : i].centre;
        const Vec3& behind = spine[i > 0 ? i - 1 : i].centre;
        // Uses the neighbours on both sides, so a ring at a bend lies halfway between the two
        // directions; at the ends it follows the single step there.
        Vec3 tangent = unit(ahead - behind);
        // remove the part of the normal along the new tangent, keeping its turn small
        normal = unit(normal - tangent * dot(normal, tangent));
        // Nothing is left of the normal when the spine turns straight onto it, so a fresh one is
        // chosen.
        if (dot(normal, normal) == 0) normal = perpendicular(tangent);
        normals[i] = normal;
        binormals[i] = cross(tangent, normal);
        // Length walked along the spine, which keeps the texture even where the points are
        // unevenly spaced; 4 units at a vPerUnit of 0.5 reach v = 2.
        if (i > 0) along[i] = along[i - 1] + length(here - behind);
    }
    auto ring = [&](size_t i, int s) {
        float a = kTwoPi * float(s % sides) / float(sides);
        Vec3 out = normals[i] * std::cos(a) + binormals[i] * std::sin(a);
        return spine[i].centre + out * spine[i].radius;
    };
    // Joins neighbouring rings and adds no caps: an end stays open unless its radius is 0, where
    // the ring welds to a point.
    for (size_t i = 0; i + 1 < n; ++i) {
        for (int s = 0; s < sides; ++s) {
            Vec3 p[4] = {ring(i, s), ring(i, s + 1), ring(i + 1, s + 1), ring(i + 1, s)};
            Vec3 middle = (spine[i].centre + spine[i + 1].centre) * 0.5f;
            Vec3 outward = (p[0] + p[1] + p[2] + p[3]) * 0.25f - middle;
            float u0 = float(s) / sides, u1 = float(s + 1) / sides;
            float v0 = along[i] * vPerUnit, v1 = along[i + 1] * vPerUnit;
            float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(p, uv, outward);
        }
    }
}

void blob(MeshBuilder& mesh, const Vec3& centre, float radius, int rings, int segments,
          const std::function<float(const Vec3&)>& shape, bool inward, float uRepeat,
          float vRepeat) {
    auto direction = [&](int r, int s) {
        float polar = kPi * float(r) / float(rings), a = kTwoPi * float(s % segments) / segments;
        return Vec3{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
    };
    auto point = [&](int r, int s) {
        Vec3 d = direction(r, s);
        // `shape` scales the radius by direction, so 1.2 on a radius of 10 puts the point at 12.
        // It is called several times for the same direction and must give the same answer, or
        // neighbouring quads would not weld.
        return centre + d * (radius * shape(d));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            Vec3 p[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
            // The sum of two opposite corner directions points out through the cell; it comes from
            // the plain sphere, not from the shaped surface.
            Vec3 out = direction(r, s) + direction(r + 1, s + 1);
            if (inward) out = out * -1.0f;
            float u0 = uRepeat * s / segments, u1 = uRepeat * (s + 1) / segments;
            float v0 = vRepeat * r / rings, v1 = vRepeat * (r + 1) / rings;
            float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(p, uv, out);
        }
    }
}

} // namespace mediagen
