/*
 * Inline vector arithmetic on Vec3 that returns new values and leaves its operands unchanged.
 * length is built on dot, and unit scales by the inverse of length after testing it for zero.
 */
#pragma once

#include "tools/mediagen/kit/mesh.h"

#include <cmath>

namespace mediagen {

// Arithmetic on the generator's 3D points.
inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Vec3 operator*(const Vec3& a, float k) { return {a[0] * k, a[1] * k, a[2] * k}; }
inline Vec3 operator*(float k, const Vec3& a) { return a * k; }
inline float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Right-handed and order-dependent: x cross y gives +z, y cross x gives −z.
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline float length(const Vec3& a) { return std::sqrt(dot(a, a)); }
// The direction of `a`; a zero vector stays zero.
inline Vec3 unit(const Vec3& a) {
    float l = length(a);
    return l > 0 ? a * (1.0f / l) : Vec3{0, 0, 0};
}

} // namespace mediagen
