/*
 * Projects a world point to viewport fractions by dividing its right and up components by its
 * depth along the camera's forward row.
 */
#include "effects/screen_point.h"

#include "engine/camera.h"

bool projectToScreen(const Camera& camera, Vec3 point, ScreenPoint& out) {
    const Vec3 d = point - camera.eye;
    out.depth = dot(d, camera.forwardRow());
    if (out.depth <= kNearDepth) return false;
    out.inverseDepth = 1.0f / out.depth;
    out.x = (out.inverseDepth * dot(d, camera.rightRow()) + 1.0f) * 0.5f;
    out.y = 0.5f - out.inverseDepth * dot(d, camera.upRow()) * 0.5f;
    return true;
}
