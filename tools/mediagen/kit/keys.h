#pragma once

#include "tools/mediagen/kit/mesh.h"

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

} // namespace mediagen
