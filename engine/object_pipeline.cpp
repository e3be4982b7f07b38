// The geometry stage of one object: faces turned away are marked, vertices projected and
// faces handed to the Renderer.

#include "engine/camera.h"
#include "engine/clipping.h"
#include "engine/engine.h"
#include "engine/lighting.h"
#include "engine/material.h"
#include "engine/pipeline.h"
#include "engine/polygon_copies.h"
#include "engine/projection.h"
#include "engine/record_pools.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "engine/simd_lanes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The vertex marks of the object being submitted; the buffer grows to the largest object, so
// a steady frame allocates nothing.
std::vector<uint8_t> vertexMarks;

// drawObject walks a mesh's faces in groups this large (a few kilobytes of records).
constexpr size_t kFaceGroup = 128;

// The screen-space winding of the first three corners: negative faces the camera.
float screenWinding(const Face& face) {
    const Vertex& a = *face.corners[0]->vertex;
    const Vertex& b = *face.corners[1]->vertex;
    const Vertex& c = *face.corners[2]->vertex;
    return (c.screenY - b.screenY) * (a.screenX - b.screenX) -
           (c.screenX - b.screenX) * (a.screenY - b.screenY);
}

bool anyBehind(const Face& face) {
    for (uint32_t i = 0; i < face.cornerCount; ++i) {
        if (face.corners[i]->vertex->clipFlags & kClipNear) return true;
    }
    return false;
}

// Objects that may reach behind the camera: cut at the near plane in world space, then
// culled by their screen winding whatever their back-face bit.
void submitNearPlanePath(const Scene& scene, SceneObject& object, const ProjectionView& view) {
    Renderer& r = renderer();
    RecordPools& pools = enginePools();
    for (Face& face : object.faces) {
        if (!anyBehind(face)) {
            if (screenWinding(face) < 0) r.submitFace(&face);
            continue;
        }
        Face* cut = clipFaceToNearPlane(pools, face, *scene.currentCamera, view);
        if (!cut) continue;
        if (screenWinding(*cut) >= 0) {
            if (cut != &face) releaseCopyFace(pools, cut);
            continue;
        }
        r.submitFace(cut);
    }
}

#if ZUMARO_SSE2
// The back-face kernel reads a face's plane (normal, distance) as four floats.
static_assert(offsetof(Face, planeDistance) == offsetof(Face, normal) + 12,
              "the plane distance follows the normal");
#endif

// A face in front of the eye, or with a two-sided material, faces the camera.
inline void markFace(Face& face, bool inFront) {
    const bool facing = inFront || (face.material && face.material->twoSided);
    face.stateFlags =
        facing ? face.stateFlags & ~kFaceTurnedAway : face.stateFlags | kFaceTurnedAway;
}

// The back-face bit of `count` faces, seen from `eye` in object space.
void markFaces(Face* faces, size_t count, Vec3 eye) {
    size_t i = 0;
#if ZUMARO_SSE2
    const __m128 eyeX = lanesOf(eye.x), eyeY = lanesOf(eye.y), eyeZ = lanesOf(eye.z);
    for (; i + 4 <= count; i += 4) {
        __m128 nx, ny, nz, distance;
        gatherLanes(&faces[i].normal.x, &faces[i + 1].normal.x, &faces[i + 2].normal.x,
                    &faces[i + 3].normal.x, nx, ny, nz, distance);
        const int front = _mm_movemask_ps(_mm_cmpgt_ps(
            _mm_sub_ps(dotLanes(nx, ny, nz, eyeX, eyeY, eyeZ), distance), _mm_setzero_ps()));
        for (int k = 0; k < 4; ++k)
            markFace(faces[i + k], (front >> k) & 1);
    }
#endif
    for (; i < count; ++i)
        markFace(faces[i], dot(faces[i].normal, eye) - faces[i].planeDistance > 0);
}

// Projects the object's vertices and marks them in vertexMarks.
void projectMarked(const ProjectionView& view, SceneObject& object) {
    if (vertexMarks.size() < object.vertices.size()) vertexMarks.resize(object.vertices.size());
    projectVertices(view, object.vertices.data(), object.vertices.size(), vertexMarks.data());
}

// Faces one by one: with their edges too, or their edges alone.
void submitEachFace(Renderer& r, SceneObject& object, uint32_t mode) {
    for (Face& face : object.faces) {
        if (face.stateFlags & kFaceTurnedAway) continue;
        if (mode & kDrawFaces) {
            Face* queued = r.submitFace(&face);
            if (queued && (mode & kDrawEdges)) r.submitEdges(r.copyFace(*queued));
        } else if (mode == kDrawEdges) {
            r.submitEdges(&face);
        }
    }
}

} // namespace

void markBackFaces(SceneObject& object, const Camera& camera) {
    if (object.options & kOptionNearPlanePath) return;
    markFaces(object.faces.data(), object.faces.size(),
              pointToObjectSpace(object.worldMatrix, camera.eye));
    for (SceneObject* child = object.firstChild; child; child = child->nextSibling) {
        markBackFaces(*child, camera);
    }
}

void submitObject(const Scene& scene, SceneObject& object) {
    const ProjectionView view = projectionViewOf(scene);
    projectMarked(view, object);
    if (object.options & kOptionNearPlanePath) {
        submitNearPlanePath(scene, object, view);
        return;
    }
    Renderer& r = renderer();
    const uint32_t mode = object.drawMode & (kDrawFaces | kDrawEdges);
    if (mode == kDrawFaces && object.hasFaceVertices()) {
        r.submitMesh({object.faces.data(), object.faces.size(), object.faceVertices.data(),
                      vertexMarks.data()});
    } else {
        submitEachFace(r, object, mode);
    }
    for (SceneObject* child = object.firstChild; child; child = child->nextSibling) {
        submitObject(scene, *child);
    }
}

void drawObject(const Scene& scene, SceneObject& object) {
    const Camera& camera = *scene.currentCamera;
    OneWalkLighting lighting;
    const bool onePass = !(object.options & kOptionNearPlanePath) &&
                         (object.drawMode & (kDrawFaces | kDrawEdges)) == kDrawFaces &&
                         object.hasFaceVertices() && lightingInOneWalk(scene, object, lighting);
    if (!onePass) {
        markBackFaces(object, camera);
        lightObject(scene, object);
        environmentCoordinates(scene, object);
        submitObject(scene, object);
        return;
    }
    // The vertices first; then the faces a group at a time, each face's back-face bit, light
    // and submission while its record is in the cache.
    if (lighting.vertices) lightVerticesGouraud(object, lighting.walk);
    environmentCoordinates(scene, object);
    projectMarked(projectionViewOf(scene), object);
    const Vec3 eye = pointToObjectSpace(object.worldMatrix, camera.eye);
    Renderer& r = renderer();
    const size_t faceCount = object.faces.size();
    for (size_t first = 0; first < faceCount; first += kFaceGroup) {
        const size_t count = std::min(kFaceGroup, faceCount - first);
        markFaces(&object.faces[first], count, eye);
        if (lighting.faces) lightFacesFlat(object, lighting.walk, first, count);
        r.submitMesh({&object.faces[first], count, &object.faceVertices[first * kMeshFaceCorners],
                      vertexMarks.data()});
    }
    for (SceneObject* child = object.firstChild; child; child = child->nextSibling) {
        markBackFaces(*child, camera);
        submitObject(scene, *child);
    }
}
