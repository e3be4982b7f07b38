#pragma once

// A glow drawn where a camera sees a scene point: a screen quad centred on the point's place on
// screen, sized by the point's distance (its sizes are divided by the depth), at a fixed quad
// depth in front of everything or at the point's own depth.

#include "engine/math3d.h"

struct Camera;
struct ScreenQuad;

constexpr float kSpriteQuadDepth = 2.1f;
// As the quad depth: the point's own depth, so the sprite is hidden behind nearer faces.
constexpr float kSpriteAtPointDepth = 0.0f;

// In a batch the caller has opened on the quad's material: the quad's corners around the point,
// half width × half height over the depth, drawn. Nothing when the point lies at or behind the
// camera's near limit; false then.
bool drawPointSprite(ScreenQuad& quad, const Camera& camera, Vec3 point, float halfWidth,
                     float halfHeight, float quadDepth);
