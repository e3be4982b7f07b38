#pragma once

// Key frames for scene files: a value at a frame (30 frames per second of the scene's clock
// unless the scene plays faster), on a Catmull-Rom curve.

#include "tools/mediagen/kit/mesh.h"

namespace mediagen {

inline u3d::Key3 key3(const Vec3& value, float frame) {
    u3d::Key3 k;
    k.value = value;
    k.at.frame = frame;
    return k;
}

// The engine's rotation rows of a quaternion turn a point by −radians about the axis (the
// transpose of the usual matrix): this key turns it by +radians.
inline u3d::Key4 turnKey(const Vec3& axis, float radians, float frame) {
    u3d::Key4 k;
    k.value = axisAngle(axis, -radians);
    k.at.frame = frame;
    return k;
}

} // namespace mediagen
