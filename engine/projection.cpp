/*
 * Turns world positions into screen positions, depth and clip flags, and writes one mark byte per
 * vertex. A ProjectionView is read from the camera, then projectVertices takes the array in blocks
 * of four with SSE2 where available, handing blocks the kernel refuses and the remainder to
 * projectEach. The frame stamp in each vertex is the shared state: a vertex already stamped with
 * the current frame keeps its earlier results, so its world position must be final before it is
 * first projected in a frame.
 */
#include "engine/projection.h"

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/simd_lanes.h"

#include <cstddef>
#include <cstring>

ProjectionView projectionViewOf(const Camera& camera, int32_t frame) {
    const Viewport& v = camera.viewport;
    return {camera.eye, camera.rightRow(), camera.upRow(), camera.forwardRow(),
            v.centreX,  v.centreY,         v.scaleX,       v.scaleY,
            frame};
}

ProjectionView projectionViewOf(const Scene& scene) {
    return projectionViewOf(*scene.currentCamera, scene.frameCounter);
}

namespace {

void projectEach(const ProjectionView& view, Vertex* vertices, size_t count, uint8_t* marks) {
    for (size_t i = 0; i < count; ++i) {
        Vertex& v = vertices[i];
        projectVertex(view, v);
        // Written even when projectVertex returned early: the stored clip flags are reused, but
        // the colour is tested as it is now.
        marks[i] =
            static_cast<uint8_t>(v.clipFlags | (hasLightAbove1(v.colour) ? kMarkLightAbove1 : 0));
    }
}

#if ZUMARO_SSE2

// The kernel stores the screen position, depth and inverse depth of a vertex as one block.
static_assert(offsetof(Vertex, screenY) == offsetof(Vertex, screenX) + 4 &&
                  offsetof(Vertex, depth) == offsetof(Vertex, screenX) + 8 &&
                  offsetof(Vertex, inverseDepth) == offsetof(Vertex, screenX) + 12,
              "screen position, depth and inverse depth follow each other");

// A comparison lane is all ones or all zeros, so the AND leaves either the whole flag or 0 in each
// lane.
inline __m128i flagLanes(__m128 test, uint32_t flag) {
    return _mm_and_si128(_mm_castps_si128(test), _mm_set1_epi32(static_cast<int>(flag)));
}

// The view as lanes, made once per call.
struct ViewLanes {
    // The four screen edges are worked out here once, centre plus or minus scale, instead of for
    // each block.
    explicit ViewLanes(const ProjectionView& view)
        : eyeX(lanesOf(view.eye.x)), eyeY(lanesOf(view.eye.y)), eyeZ(lanesOf(view.eye.z)),
          rightX(lanesOf(view.right.x)), rightY(lanesOf(view.right.y)),
          rightZ(lanesOf(view.right.z)), upX(lanesOf(view.up.x)), upY(lanesOf(view.up.y)),
          upZ(lanesOf(view.up.z)), forwardX(lanesOf(view.forward.x)),
          forwardY(lanesOf(view.forward.y)), forwardZ(lanesOf(view.forward.z)),
          scaleX(lanesOf(view.scaleX)), scaleY(lanesOf(view.scaleY)),
          centreX(lanesOf(view.centreX)), centreY(lanesOf(view.centreY)),
          rightEdge(lanesOf(view.centreX + view.scaleX)),
          leftEdge(lanesOf(view.centreX - view.scaleX)),
          topEdge(lanesOf(view.centreY + view.scaleY)),
          bottomEdge(lanesOf(view.centreY - view.scaleY)), frame(view.frame) {}
    __m128 eyeX, eyeY, eyeZ, rightX, rightY, rightZ, upX, upY, upZ, forwardX, forwardY, forwardZ;
    __m128 scaleX, scaleY, centreX, centreY, rightEdge, leftEdge, topEdge, bottomEdge;
    int32_t frame;
};

// Four vertices, when none was projected this frame and all lie in front of the near limit:
// projectPoint's arithmetic four lanes at a time. False, with nothing written, otherwise.
bool projectFour(const ViewLanes& view, Vertex* v, uint8_t* marks) {
    // Bitwise OR evaluates all four comparisons and leaves a single branch. One vertex already
    // stamped sends the whole block to projectEach, which skips that vertex and projects the
    // others.
    if ((v[0].frameStamp == view.frame) | (v[1].frameStamp == view.frame) |
        (v[2].frameStamp == view.frame) | (v[3].frameStamp == view.frame)) {
        return false;
    }
    __m128 wx, wy, wz, unused;
    // Only x, y and z matter here; the fourth lane is discarded.
    gatherLanes(&v[0].world.x, &v[1].world.x, &v[2].world.x, &v[3].world.x, wx, wy, wz, unused);
    const __m128 rx = _mm_sub_ps(wx, view.eyeX);
    const __m128 ry = _mm_sub_ps(wy, view.eyeY);
    const __m128 rz = _mm_sub_ps(wz, view.eyeZ);
    const __m128 depth = dotLanes(view.forwardX, view.forwardY, view.forwardZ, rx, ry, rz);
    // All four lanes must pass, hence the mask 0xF. A near vertex needs kClipNear and must keep
    // its old screen values, which the unconditional store below could not do.
    if (_mm_movemask_ps(_mm_cmpgt_ps(depth, lanesOf(kNearDepth))) != 0xF) return false;
    const __m128 inverse = _mm_div_ps(lanesOf(1.0f), depth);
    const __m128 x = dotLanes(view.rightX, view.rightY, view.rightZ, rx, ry, rz);
    const __m128 y = dotLanes(view.upX, view.upY, view.upZ, rx, ry, rz);
    // With scaleX 320, centreX 320, depth 4 and x 2, this gives 320 * 0.25 * 2 + 320 = 480. With x
    // 5 it gives 720, beyond the right edge at 640, so that lane gets kClipRight.
    const __m128 sx = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(view.scaleX, inverse), x), view.centreX);
    const __m128 sy = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(view.scaleY, inverse), y), view.centreY);

    // screenClipFlags: right, else left; above, else below.
    const __m128 right = _mm_cmpgt_ps(sx, view.rightEdge);
    const __m128 left = _mm_cmplt_ps(sx, view.leftEdge);
    const __m128 above = _mm_cmpgt_ps(sy, view.topEdge);
    const __m128 below = _mm_cmplt_ps(sy, view.bottomEdge);
    // The and-not lets right win over left and above win over below, matching the else-if order of
    // the scalar version.
    const __m128i flags =
        _mm_or_si128(_mm_or_si128(flagLanes(right, kClipRight),
                                  flagLanes(_mm_andnot_ps(right, left), kClipLeft)),
                     _mm_or_si128(flagLanes(above, kClipAbove),
                                  flagLanes(_mm_andnot_ps(above, below), kClipBelow)));

    __m128 r, g, b, a;
    gatherLanes(&v[0].colour.r, &v[1].colour.r, &v[2].colour.r, &v[3].colour.r, r, g, b, a);
    const __m128 one = lanesOf(1.0f);
    const __m128 bright =
        _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(r, one), _mm_cmpgt_ps(g, one)), _mm_cmpgt_ps(b, one));
    const __m128i laneMarks = _mm_or_si128(flags, flagLanes(bright, kMarkLightAbove1));
    // Narrows four 32-bit marks to 16 and then 8 bits. Marks fit in a byte, so neither saturating
    // pack changes them, and the low 32 bits end up holding the four bytes in vertex order.
    const __m128i words = _mm_packs_epi32(laneMarks, laneMarks);
    const int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(marks, &bytes, 4);

    // Nothing in the vertices is written before this point, so an early return leaves them intact
    // for projectEach.
    scatterLanes(sx, sy, depth, inverse, &v[0].screenX, &v[1].screenX, &v[2].screenX,
                 &v[3].screenX);
    alignas(16) uint32_t laneFlags[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(laneFlags), flags);
    for (int k = 0; k < 4; ++k) {
        v[k].clipFlags = laneFlags[k];
        v[k].frameStamp = view.frame;
    }
    return true;
}

#endif

} // namespace

void projectVertices(const ProjectionView& view, Vertex* vertices, size_t count, uint8_t* marks) {
    size_t i = 0;
#if ZUMARO_SSE2
    const ViewLanes lanes(view);
    for (; i + 4 <= count; i += 4) {
        if (!projectFour(lanes, vertices + i, marks + i)) {
            projectEach(view, vertices + i, 4, marks + i);
        }
    }
#endif
    // Handles the last zero to three vertices, or the whole array when SSE2 is not available.
    projectEach(view, vertices + i, count - i, marks + i);
}
