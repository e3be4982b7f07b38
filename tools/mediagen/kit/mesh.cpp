/*
 * Builds indexed triangle meshes in two layers. MeshBuilder turns points into welded vertices,
 * vertex and texture pairs into corners, and corners into faces; the shape functions work out
 * points, texture coordinates and an outward direction, and pass them to quad(). The round shapes
 * describe a profile and go through latheAlong(). Since the builder picks the winding from the
 * outward direction, a shape may list its rim either way round. moveInto() hands over the lists
 * and leaves the builder empty for the next object.
 */
#include "tools/mediagen/kit/mesh.h"

#include "engine/math3d.h"

#include <cmath>
#include <stdexcept>

namespace mediagen {

namespace {

constexpr float kWeldGrid = 1e-3f; // positions closer than this are one vertex
constexpr size_t kMaxRecords = 65535;

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 scale(const Vec3& a, float k) { return {a[0] * k, a[1] * k, a[2] * k}; }

// Two points weld when all three coordinates round to the same grid step: 1.2004 and 1.1997 both
// give 1200, while 1.2006 gives 1201.
std::array<long, 3> key(const Vec3& p) {
    return {std::lround(p[0] / kWeldGrid), std::lround(p[1] / kWeldGrid),
            std::lround(p[2] / kWeldGrid)};
}

} // namespace

uint16_t MeshBuilder::vertex(const Vec3& p) {
    // emplace() leaves an existing entry alone, so a welded vertex keeps the position of the first
    // point that landed on it. For a new key the list's size is the index the record is about to
    // get.
    auto [it, added] = weld_.emplace(key(p), uint16_t(vertices_.size()));
    if (added) {
        if (vertices_.size() >= kMaxRecords) throw std::runtime_error("mesh over 65535 vertices");
        vertices_.push_back(p);
    }
    return it->second;
}

// A corner is shared when both the vertex and the texture coordinates agree. Along a texture seam
// one vertex therefore gets two corners, and the surface stays joined there.
uint16_t MeshBuilder::corner(const Vec3& p, float u, float v) {
    uint16_t vi = vertex(p);
    std::array<long, 3> k{vi, std::lround(u * 1e5f), std::lround(v * 1e5f)};
    auto [it, added] = cornerIndex_.emplace(k, uint16_t(corners_.size()));
    if (added) {
        if (corners_.size() >= kMaxRecords) throw std::runtime_error("mesh over 65535 corners");
        corners_.push_back({u, v, vi});
    }
    return it->second;
}

void MeshBuilder::addFace(uint16_t c0, uint16_t c1, uint16_t c2, uint8_t edges) {
    if (faces_.size() >= kMaxRecords) throw std::runtime_error("mesh over 65535 faces");
    u3d::U3dFace f;
    f.corners = {c0, c1, c2};
    f.edgeFlags = edges;
    f.material = material_;
    faces_.push_back(f);
}

// The engine's face normal is (C − A) × (B − A) for corners A, B, C: a triangle p0 p1 p2
// whose ordinary normal (p1 − p0) × (p2 − p0) faces out is stored as p0 p2 p1.
void MeshBuilder::triangle(const Vec3 p[3], const float uv[3][2], const Vec3& outward,
                           uint8_t edges) {
    uint16_t c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = corner(p[i], uv[i][0], uv[i][1]);
    // Compares vertices, not corners: points welded at a pole can still have different corners
    // because their u differs.
    if (corners_[c[0]].vertex == corners_[c[1]].vertex ||
        corners_[c[1]].vertex == corners_[c[2]].vertex ||
        corners_[c[0]].vertex == corners_[c[2]].vertex)
        return;
    bool facing = dot(cross(sub(p[1], p[0]), sub(p[2], p[0])), outward) >= 0;
    // Stored as p0 p2 p1 the edges run p0→p2, p2→p1, p1→p0: the caller's bits 2, 1, 0.
    uint8_t reversed = uint8_t(((edges >> 2) & 1) | (edges & 2) | ((edges & 1) << 2));
    // Reversing the order moves the flags too: edges 1, just p0→p1, becomes 4, the stored third
    // edge p1→p0.
    if (facing)
        addFace(c[0], c[2], c[1], reversed);
    else
        addFace(c[0], c[1], c[2], edges);
}

void MeshBuilder::quad(const Vec3 p[4], const float uv[4][2], const Vec3& outward) {
    uint16_t c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = corner(p[i], uv[i][0], uv[i][1]);
    auto v = [&](int i) { return corners_[c[i]].vertex; };
    // Ordinary normal of the rim order, taken across the diagonals (robust at welded poles).
    bool facing = dot(cross(sub(p[2], p[0]), sub(p[3], p[1])), outward) >= 0;
    // Points 0 and 2 hold the diagonal. Swapping 1 and 3 reverses the rim, so the two stored
    // orders below serve either winding.
    int a = 0, b = facing ? 1 : 3, d = facing ? 3 : 1;
    // Stored corner orders (see triangle()): a c b with edges c→b, b→a; a d c with a→d, d→c.
    if (v(a) != v(b) && v(b) != v(2) && v(a) != v(2)) addFace(c[a], c[2], c[b], 0b110);
    if (v(a) != v(d) && v(d) != v(2) && v(a) != v(2)) addFace(c[a], c[d], c[2], 0b011);
}

void MeshBuilder::moveInto(u3d::U3dObject& object) {
    // The weld maps hold indices into these lists, so they are cleared with them by the reset
    // below, which also puts the material index back to 0.
    object.vertices = std::move(vertices_);
    object.corners = std::move(corners_);
    object.faces = std::move(faces_);
    *this = MeshBuilder();
}

void lathe(MeshBuilder& mesh, const std::vector<ProfilePoint>& profile, int segments,
           const Vec3& centre) {
    latheAlong(mesh, profile, segments, centre, {0, 1, 0});
}

void latheAlong(MeshBuilder& mesh, const std::vector<ProfilePoint>& profile, int segments,
                const Vec3& base, const Vec3& axis) {
    // u, axis, w: a right-angled frame that is x, y, z for the y axis
    Vec3 w = cross({1, 0, 0}, axis);
    // An axis along x makes the first cross product vanish; crossing with y gives a usable
    // direction instead.
    if (dot(w, w) < 1e-6f) w = cross(axis, {0, 1, 0});
    w = scale(w, 1.0f / std::sqrt(dot(w, w)));
    const Vec3 u = cross(axis, w);
    // (r cos a, y, r sin a) in the frame
    auto inFrame = [&](float r, float a, float y) {
        const float c = r * std::cos(a), s = r * std::sin(a);
        return Vec3{c * u[0] + y * axis[0] + s * w[0], c * u[1] + y * axis[1] + s * w[1],
                    c * u[2] + y * axis[2] + s * w[2]};
    };
    // Distance walked along the profile, so that v follows length and not point count: steps of 1
    // and 3 put the middle point at v = 0.25. The profile must hold at least one point.
    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] +
                   std::hypot(profile[i].r - profile[i - 1].r, profile[i].y - profile[i - 1].y);
    // A profile of no length would otherwise divide by zero.
    float total = along.back() > 0 ? along.back() : 1.0f;
    auto at = [&](size_t i, int s) {
        const Vec3 d =
            inFrame(profile[i].r, kTwoPi * float(s % segments) / float(segments), profile[i].y);
        return Vec3{base[0] + d[0], base[1] + d[1], base[2] + d[2]};
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        float dr = profile[i + 1].r - profile[i].r, dy = profile[i + 1].y - profile[i].y;
        for (int s = 0; s < segments; ++s) {
            float mid = kTwoPi * (float(s) + 0.5f) / float(segments);
            // The outer side of this profile step, turned to the middle of the segment. A step
            // straight down by 2 has dr = 0 and dy = -2, giving (2, 0), away from the axis; a step
            // outwards at the top of a cylinder gives straight up.
            Vec3 out = inFrame(-dy, mid, dr);
            Vec3 p[4] = {at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i + 1, s)};
            float u0 = float(s) / segments, u1 = float(s + 1) / segments;
            float v0 = along[i] / total, v1 = along[i + 1] / total;
            float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(p, uv, out);
        }
    }
}

void sphere(MeshBuilder& mesh, const Vec3& centre, float radius, int rings, int segments) {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the top pole to the bottom one; the radius is near 0 at both, so each end ring
        // welds to one vertex.
        float t = 3.14159265f * float(r) / float(rings);
        profile.push_back({radius * std::sin(t), radius * std::cos(t)});
    }
    lathe(mesh, profile, segments, centre);
}

void skyDome(MeshBuilder& mesh, const Vec3& centre, float radius, int rings, int segments) {
    // Walking the profile bottom to top puts the outside of the surface on the inside.
    std::vector<ProfilePoint> profile;
    for (int r = rings; r >= 0; --r) {
        float t = 3.14159265f * float(r) / float(rings);
        profile.push_back({radius * std::sin(t), radius * std::cos(t)});
    }
    lathe(mesh, profile, segments, centre);
}

void cylinder(MeshBuilder& mesh, const Vec3& centre, float radius, float halfHeight, int segments) {
    // The profile starts and ends on the axis, which closes both caps; their quads shrink to
    // triangles at the centre.
    lathe(mesh, {{0, halfHeight}, {radius, halfHeight}, {radius, -halfHeight}, {0, -halfHeight}},
          segments, centre);
}

void torus(MeshBuilder& mesh, const Vec3& centre, float radius, float tube, int rings,
           int segments) {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // Clockwise in (r, y) from the top: the outside stays on the (−dy, dr) side.
        float t = kTwoPi * float(r) / float(rings);
        // The first and last profile points fall on the same circle, and welding them closes the
        // tube.
        profile.push_back({radius + tube * std::sin(t), tube * std::cos(t)});
    }
    lathe(mesh, profile, segments, centre);
}

void box(MeshBuilder& mesh, const Vec3& c, const Vec3& h) {
    static const float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // The two axes that span this side, taken in cyclic order; for axis 1 they are 2 and
            // 0.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 p[4];
            static const int kSu[4] = {-1, 1, 1, -1}, kSv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                // Starts at the centre and moves by the half size along each axis, so p[k] is one
                // of the box's eight corners; welding shares each of them between three sides.
                p[k] = c;
                p[k][axis] += sign * h[axis];
                p[k][u] += kSu[k] * h[u];
                p[k][v] += kSv[k] * h[v];
            }
            Vec3 out{0, 0, 0};
            out[axis] = float(sign);
            mesh.quad(p, kUv, out);
        }
}

void grid(MeshBuilder& mesh, const Vec3& c, float halfSize, int cells, float repeat) {
    // A half size of 10 in 4 cells gives steps of 5; with a repeat of 2 each cell then covers 0.5
    // of the texture.
    float step = 2 * halfSize / cells;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            float x0 = c[0] - halfSize + i * step, z0 = c[2] - halfSize + j * step;
            Vec3 p[4] = {{x0, c[1], z0},
                         {x0 + step, c[1], z0},
                         {x0 + step, c[1], z0 + step},
                         {x0, c[1], z0 + step}};
            float u0 = repeat * i / cells, u1 = repeat * (i + 1) / cells;
            float v0 = repeat * j / cells, v1 = repeat * (j + 1) / cells;
            float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            mesh.quad(p, uv, Vec3{0, 1, 0});
        }
}

std::array<float, 4> axisAngle(const Vec3& axis, float radians) {
    // A quaternion holds half the angle, ordered x, y, z, w: a quarter turn about y gives about
    // (0, 0.707, 0, 0.707). An axis that is not of unit length would give a quaternion that is not
    // either.
    float s = std::sin(radians * 0.5f);
    return {axis[0] * s, axis[1] * s, axis[2] * s, std::cos(radians * 0.5f)};
}

} // namespace mediagen
