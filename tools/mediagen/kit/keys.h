#pragma once

#include "tools/mediagen/kit/mesh.h"

#include <string>

namespace mediagen {

// Keys for scene files: a position (or eye, target, colour) at a frame, and a rotation of
// `radians` about a unit axis at a frame.
inline u3d::Key3 key3(const Vec3& value, float frame) {
    u3d::Key3 k;
    k.value = value;
    k.at.frame = frame;
    return k;
}

inline u3d::Key4 rotationKey(const Vec3& axis, float radians, float frame = 0) {
    u3d::Key4 k;
    k.value = axisAngle(axis, radians);
    k.at.frame = frame;
    return k;
}

// A new top-level object of `file` holding the mesh built so far, with one material, placed
// at `at` and turned by `rotation` with one key each (so it carries no track).
inline u3d::U3dObject& addStillObject(u3d::U3dFile& file, MeshBuilder& mesh,
                                      const std::string& name, const std::string& material,
                                      const Vec3& at, const u3d::Key4& rotation = {}) {
    u3d::U3dObject& o = file.objects.emplace_back();
    o.name = name;
    mesh.moveInto(o);
    o.materials = {material};
    o.positionKeys = {key3(at, 0)};
    o.rotationKeys = {rotation};
    return o;
}

} // namespace mediagen
