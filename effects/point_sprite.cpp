/*
 * Projects the point, scales the half sizes with the projection and draws the quad; a failed
 * projection leaves the quad untouched.
 */
#include "effects/point_sprite.h"

#include "effects/screen_point.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"

bool drawPointSprite(ScreenQuad& quad, const Camera& camera, Vec3 point, float halfWidth,
                     float halfHeight, float quadDepth) {
    ScreenPoint at;
    if (!projectToScreen(camera, point, at)) return false;
    const float w = halfWidth * at.scale;
    const float h = halfHeight * at.scale;
    // An exact float comparison is enough for a constant handed through unchanged; it also means 0
    // can't serve as a real depth.
    const float z = quadDepth == kSpriteAtPointDepth ? at.depth : quadDepth;
    quad.setPosition(0, at.x - w, at.y - h, z);
    quad.setPosition(1, at.x + w, at.y - h, z);
    quad.setPosition(2, at.x + w, at.y + h, z);
    quad.setPosition(3, at.x - w, at.y + h, z);
    renderer().drawQuad(quad);
    return true;
}
