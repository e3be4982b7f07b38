#pragma once

#include "tools/u3d/u3d_writer.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace mediagen {

using Vec3 = std::array<float, 3>;

// A 2D point of a lathe profile: distance from the y axis, height.
struct ProfilePoint {
    float r, y;
};

// Builds one scene object's mesh: vertices welded by position (neighbouring faces share
// vertex records, as edge lists need), UV seams kept in the corners, faces turned so their
// front side faces the way the caller says, and only the outline edges of quads flagged.
class MeshBuilder {
  public:
    // Faces added from now on use this index into the object's material names.
    void setMaterial(uint8_t index) { material_ = index; }

    // A triangle whose front side faces `outward` (any vector on the outer side); texture
    // coordinates per point (v = 0 is the picture's top). `edges` bit i flags the edge from
    // point i to point i + 1 (2 wraps to 0).
    void triangle(const Vec3 p[3], const float uv[3][2], const Vec3& outward, uint8_t edges = 7);

    // A quad a-b-c-d (in order around its rim) as two triangles, the diagonal unflagged.
    // Degenerate halves (two points welded together, at a pole) are left out.
    void quad(const Vec3 p[4], const float uv[4][2], const Vec3& outward);

    // The mesh moved into `object` (its name, materials and keys are the caller's).
    void moveInto(u3d::U3dObject& object);

    size_t vertexCount() const { return vertices_.size(); }

  private:
    uint16_t vertex(const Vec3& p);
    uint16_t corner(const Vec3& p, float u, float v);
    void addFace(uint16_t c0, uint16_t c1, uint16_t c2, uint8_t edges);

    std::vector<Vec3> vertices_;
    std::vector<u3d::U3dCorner> corners_;
    std::vector<u3d::U3dFace> faces_;
    std::map<std::array<long, 3>, uint16_t> weld_;
    std::map<std::array<long, 3>, uint16_t> cornerIndex_;
    uint8_t material_ = 0;
};

// A profile revolved around the y axis in `segments` steps. The outside of the surface is on
// the side (−dy, dr) of each profile step (so walk an outer profile from top to bottom).
// u runs around (0 → 1), v along the profile (0 at its first point).
void lathe(MeshBuilder& mesh, const std::vector<ProfilePoint>& profile, int segments,
           const Vec3& centre);
// The same around the unit `axis` through `base`: a profile point's y runs along the axis,
// its r out from it.
void latheAlong(MeshBuilder& mesh, const std::vector<ProfilePoint>& profile, int segments,
                const Vec3& base, const Vec3& axis);

// Primitive shapes around `centre`, built with lathe() where they are round.
void sphere(MeshBuilder& mesh, const Vec3& centre, float radius, int rings, int segments);
// The same sphere seen from inside (faces turned inwards), for a sky dome.
void skyDome(MeshBuilder& mesh, const Vec3& centre, float radius, int rings, int segments);
void cylinder(MeshBuilder& mesh, const Vec3& centre, float radius, float halfHeight, int segments);
void torus(MeshBuilder& mesh, const Vec3& centre, float radius, float tube, int rings,
           int segments);
void box(MeshBuilder& mesh, const Vec3& centre, const Vec3& half);
// A flat grid in the xz plane at height y facing up, `cells` × `cells` quads, UV 0..repeat.
void grid(MeshBuilder& mesh, const Vec3& centre, float halfSize, int cells, float repeat);

// Rotation keys and quaternions: a rotation of `radians` about a unit axis.
std::array<float, 4> axisAngle(const Vec3& axis, float radians);

} // namespace mediagen
