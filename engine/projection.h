#pragma once

// Projection of world points through the current camera: depth along the forward row,
// screen position through the viewport, clip flags and the frame stamp.

#include "engine/math3d.h"
#include "engine/mesh.h"
#include "engine/viewport.h"
#include "platform/simd.h"

#include <cstddef>
#include <cstdint>

class Scene;
struct Camera;

// What projecting needs, read once from the camera: the eye, the rows right (R0), up (R1)
// and forward (R3) of its view projection, its viewport and the scene's frame counter.
struct ProjectionView {
    Vec3 eye;
    Vec3 right, up, forward;
    float centreX, centreY, scaleX, scaleY;
    int32_t frame;
};

ProjectionView projectionViewOf(const Camera& camera, int32_t frame);
// The current camera of the scene.
ProjectionView projectionViewOf(const Scene& scene);

// The screen clip flags of a projected point (right/left, above/below).
inline uint32_t screenClipFlags(float x, float y, float centreX, float centreY, float scaleX,
                                float scaleY) {
    uint32_t flags = 0;
    if (x > centreX + scaleX) {
        flags = kClipRight;
    } else if (x < centreX - scaleX) {
        flags = kClipLeft;
    }
    if (y > centreY + scaleY) {
        flags |= kClipAbove;
    } else if (y < centreY - scaleY) {
        flags |= kClipBelow;
    }
    return flags;
}

// Depth, inverse depth, screen position and clip flags of a world point; a point at or
// behind the near limit gets kClipNear and keeps the screen values it had.
inline void projectPoint(const ProjectionView& view, Vec3 world, Vertex& out) {
    const Vec3 r = world - view.eye;
    const float x = dot(view.right, r);
    const float y = dot(view.up, r);
    const float depth = dot(view.forward, r);
    out.depth = depth;
    if (depth > 1.99f) {
        const float inverse = 1.0f / depth;
        out.inverseDepth = inverse;
        out.screenX = view.scaleX * inverse * x + view.centreX;
        out.screenY = view.scaleY * inverse * y + view.centreY;
        out.clipFlags = screenClipFlags(out.screenX, out.screenY, view.centreX, view.centreY,
                                        view.scaleX, view.scaleY);
    } else {
        out.clipFlags = kClipNear;
    }
}

// Projects the vertex unless it was already projected in this frame.
inline void projectVertex(const ProjectionView& view, Vertex& vertex) {
    if (vertex.frameStamp == view.frame) return;
    projectPoint(view, vertex.world, vertex);
    vertex.frameStamp = view.frame;
}

// Light above 1.0 in some colour channel (the overbright pass draws the rest).
inline bool hasLightAbove1(const Rgba& c) {
#if ZUMARO_SSE2
    return (_mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(&c.r), _mm_set1_ps(1.0f))) & 7) != 0;
#else
    return (c.r > 1.0f) | (c.g > 1.0f) | (c.b > 1.0f);
#endif
}

// What the face submission needs of a projected vertex, one byte: its clip flags, and
// kMarkLightAbove1 when its colour carries light above 1.0.
constexpr uint8_t kMarkClipFlags = 31;
constexpr uint8_t kMarkLightAbove1 = 32;

// projectVertex for `count` vertices, and the mark of each.
void projectVertices(const ProjectionView& view, Vertex* vertices, size_t count, uint8_t* marks);
