#pragma once

// A world point as a camera sees it: screen fractions from the viewport's top-left, as the
// 2D layers and screen quads use them, and its depth along the camera's forward row.

#include "engine/camera.h"

struct ScreenPoint {
    float x, y;
    float depth; // along the forward row of the view projection
    float scale; // 1 / depth
};

// False, and `out` untouched, when the point lies at or behind the camera's near limit.
inline bool projectToScreen(const Camera& camera, Vec3 point, ScreenPoint& out) {
    const Vec3 d = point - camera.eye;
    const float depth = dot(d, camera.forwardRow());
    if (depth <= kNearDepth) return false;
    out.depth = depth;
    out.scale = 1.0f / depth;
    out.x = (out.scale * dot(d, camera.rightRow()) + 1.0f) * 0.5f;
    out.y = 0.5f - out.scale * dot(d, camera.upRow()) * 0.5f;
    return true;
}
