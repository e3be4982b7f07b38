#include "effects/point_sprite.h"

#include "engine/camera.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"

bool drawPointSprite(ScreenQuad& quad, const Camera& camera, Vec3 point, float halfWidth,
                     float halfHeight, float quadDepth) {
    const Vec3 d = point - camera.eye;
    const float depth = dot(d, camera.forwardRow());
    if (depth <= kNearDepth) return false;
    const float scale = 1.0f / depth;
    const float x = (scale * dot(d, camera.rightRow()) + 1.0f) * 0.5f;
    const float y = 0.5f - scale * dot(d, camera.upRow()) * 0.5f;
    const float w = halfWidth * scale;
    const float h = halfHeight * scale;
    const float z = quadDepth == kSpriteAtPointDepth ? depth : quadDepth;
    quad.setPosition(0, x - w, y - h, z);
    quad.setPosition(1, x + w, y - h, z);
    quad.setPosition(2, x + w, y + h, z);
    quad.setPosition(3, x - w, y + h, z);
    renderer().drawQuad(quad);
    return true;
}
