/*
 * Holds a mesh's geometry, derives its boxes, normals and world positions, and animates it
 * together with its children. A mesh is first sized, then its vertices and corner references are
 * filled in by the caller, and prepareMesh derives the rest. After that, update and reset both go
 * through animate, which brings the tracks to their new state, rebuilds the matrices and hands
 * each world matrix down to the children. Boxes and normals are in the object's own space, so
 * moving or turning the object leaves them valid.
 */
#include "engine/scene_object.h"

#include "engine/material.h"
#include "engine/pipeline.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kBoxCorners = 8;

// These three tests fix the corner numbering for every box here: corner 0 is (min x, max y, max z)
// and corner 7, diagonally opposite, is (max x, min y, min z).
bool cornerHasMaxX(int i) { return i & 1; }
bool cornerHasMaxY(int i) { return i < 4; }
bool cornerHasMaxZ(int i) { return i == 0 || i == 1 || i == 4 || i == 5; }
} // namespace

// The boxes start inside out, with each minimum above its maximum, so the first vertex measured
// replaces both. Until then they describe an empty box, which is also what computeBoxes gives for
// a mesh without vertices.
SceneObject::SceneObject()
    : localMatrix(identityMatrix()),
      worldMatrix(identityMatrix()), boxMin{kMinMaxBoxStart, kMinMaxBoxStart, kMinMaxBoxStart},
      boxMax{-kMinMaxBoxStart, -kMinMaxBoxStart, -kMinMaxBoxStart} {
    for (int i = 0; i < kBoxCorners; ++i) {
        cornerBox[i] = {cornerHasMaxX(i) ? -kCornerBoxStart : kCornerBoxStart,
                        cornerHasMaxY(i) ? -kCornerBoxStart : kCornerBoxStart,
                        cornerHasMaxZ(i) ? -kCornerBoxStart : kCornerBoxStart};
        worldCornerBox[i] = cornerBox[i];
    }
}

SceneObject::~SceneObject() {
    SceneObject* child = firstChild;
    while (child) {
        // The sibling link is read before the delete frees it. Deleting a child runs this
        // destructor again for its own children.
        SceneObject* next = child->nextSibling;
        delete child;
        child = next;
    }
    if (edgeList) destroyEdgeList(edgeList);
    if (rayTree) destroyRayTree(rayTree);
    if (deformer) destroyDeformer(deformer);
}

// Drops any earlier mesh. Corner references start out null and must be set before normals are
// computed, which follows them unchecked. Faces keep raw pointers into faceCorners, so that vector
// must not be resized afterwards without setting them again.
void SceneObject::allocateMesh(uint32_t vertexCount, uint32_t cornerCount, uint32_t faceCount) {
    vertices.assign(vertexCount, Vertex{});
    corners.assign(cornerCount, Corner{});
    faces.assign(faceCount, Face{});
    // Widened before multiplying, so that a large face count does not wrap around in 32 bits.
    faceCorners.assign(static_cast<size_t>(faceCount) * kMeshFaceCorners, nullptr);
    faceVertices.clear();
    for (uint32_t i = 0; i < faceCount; ++i) {
        faces[i].cornerCount = kMeshFaceCorners;
        // Each face owns three consecutive entries: face 2 has entries 6 to 8.
        faces[i].corners = &faceCorners[static_cast<size_t>(i) * kMeshFaceCorners];
    }
}

void SceneObject::addChild(SceneObject* child) {
    child->nextSibling = firstChild;
    firstChild = child;
}

void SceneObject::refreshLightingFlags() {
    for (const Face& face : faces) {
        if (!face.material) continue;
        if (face.material->shading == kShadingFlat) lightingFlags |= kLightingFlat;
        if (face.material->shading == kShadingGouraud) lightingFlags |= kLightingGouraud;
    }
    for (SceneObject* child = firstChild; child; child = child->nextSibling)
        child->refreshLightingFlags();
}

// Measures the untransformed vertex positions. The two pairs of limits differ only in their
// starting values, so for ordinary coordinates boxMin and boxMax agree with the corner box;
// without vertices each keeps its own inside-out start.
void SceneObject::computeBoxes() {
    Vec3 lo{kMinMaxBoxStart, kMinMaxBoxStart, kMinMaxBoxStart};
    Vec3 hi{-kMinMaxBoxStart, -kMinMaxBoxStart, -kMinMaxBoxStart};
    Vec3 cornerLo{kCornerBoxStart, kCornerBoxStart, kCornerBoxStart};
    Vec3 cornerHi{-kCornerBoxStart, -kCornerBoxStart, -kCornerBoxStart};
    for (const Vertex& v : vertices) {
        const Vec3 p = v.position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        cornerLo = {std::min(cornerLo.x, p.x), std::min(cornerLo.y, p.y),
                    std::min(cornerLo.z, p.z)};
        cornerHi = {std::max(cornerHi.x, p.x), std::max(cornerHi.y, p.y),
                    std::max(cornerHi.z, p.z)};
    }
    boxMin = lo;
    boxMax = hi;
    for (int i = 0; i < kBoxCorners; ++i)
        cornerBox[i] = {cornerHasMaxX(i) ? cornerHi.x : cornerLo.x,
                        cornerHasMaxY(i) ? cornerHi.y : cornerLo.y,
                        cornerHasMaxZ(i) ? cornerHi.z : cornerLo.z};
}

// Needs three corners with vertices on every face. The order of the cross product sets the side
// the normal points to: a = (0,0,0), b = (1,0,0) and c = (0,1,0) give (0,0,-1). A point p lies on
// the face's plane when dot(normal, p) equals planeDistance.
void SceneObject::computeFaceNormals() {
    for (Face& face : faces) {
        const Vec3 a = face.corners[0]->vertex->position;
        const Vec3 b = face.corners[1]->vertex->position;
        const Vec3 c = face.corners[2]->vertex->position;
        face.normal = normalise(cross(c - a, b - a));
        face.planeDistance = dot(face.normal, a);
    }
}

// Sums the normals of the faces around each vertex, so the face normals must be up to date. These
// have been normalised, so a large face weighs no more than a small one: (0,0,1) and (1,0,0)
// average to about (0.71, 0, 0.71).
void SceneObject::computeVertexNormals() {
    for (Vertex& v : vertices)
        v.normal = {0, 0, 0};
    for (const Face& face : faces)
        for (uint32_t k = 0; k < kMeshFaceCorners; ++k) {
            Vertex* v = face.corners[k]->vertex;
            v->normal = v->normal + face.normal;
        }
    for (Vertex& v : vertices)
        v.normal = normalise(v.normal);
}

void SceneObject::computeWorldPositions() {
    for (Vertex& v : vertices)
        v.world = transformPoint(worldMatrix, v.position);
    for (int i = 0; i < kBoxCorners; ++i)
        worldCornerBox[i] = transformPoint(worldMatrix, cornerBox[i]);
    // Comes last so that the matrix pass above does not overwrite what the deformer writes.
    if (deformer) applyDeformer(*this);
}

// Turns each corner's vertex pointer into an index by its byte distance from the start of the
// vertex array. It is all or nothing: one corner that doesn't fit empties the table, and
// hasFaceVertices then answers false.
void SceneObject::indexFaceVertices() {
    faceVertices.resize(faces.size() * kMeshFaceCorners);
    const auto first = reinterpret_cast<uintptr_t>(vertices.data());
    for (size_t f = 0; f < faces.size(); ++f) {
        for (uint32_t k = 0; k < kMeshFaceCorners; ++k) {
            const Corner* corner = faces[f].corners[k];
            const uintptr_t offset =
                corner ? reinterpret_cast<uintptr_t>(corner->vertex) - first : UINTPTR_MAX;
            // One unsigned comparison catches every misfit: a vertex below the array wraps to a
            // huge offset, one beyond it is too large, and a missing corner was given the largest
            // value.
            if (offset >= vertices.size() * sizeof(Vertex)) {
                // A corner on no vertex of this mesh: the faces go through their corners.
                faceVertices.clear();
                return;
            }
            faceVertices[f * kMeshFaceCorners + k] = static_cast<uint32_t>(offset / sizeof(Vertex));
        }
    }
}

// Call once the corners point at their vertices. The order matters: vertex normals add up the face
// normals, and the world corner box is transformed from the box computed here.
void SceneObject::prepareMesh() {
    indexFaceVertices();
    if (options & kOptionKeepBoxes) computeBoxes();
    if (options & kOptionFaceNormals) computeFaceNormals();
    if (options & kOptionVertexNormals) computeVertexNormals();
    computeWorldPositions();
}

int SceneObject::isAnimated() const {
    if (positionTrack || rotationTrack || hideTrack || morphTrack || deformer) return 1;
    return firstChild ? firstChild->isAnimated() : 0;
}

void SceneObject::update(float delta, const Matrix* parentWorld) {
    animate(delta, false, parentWorld);
}

void SceneObject::reset(const Matrix* parentWorld) { animate(0.0f, true, parentWorld); }

// Shared by update and reset; delta has no effect when the tracks are reset.
void SceneObject::animate(float delta, bool resetTracks, const Matrix* parentWorld) {
    if (resetTracks) {
        if (positionTrack) positionTrack->reset();
        if (rotationTrack) rotationTrack->reset();
        if (hideTrack) hideTrack->reset();
        if (morphTrack) morphTrack->reset();
    } else {
        if (positionTrack) positionTrack->advance(delta);
        if (rotationTrack) rotationTrack->advance(delta);
        if (hideTrack) hideTrack->advance(delta);
        if (morphTrack) morphTrack->advance(delta);
    }
    if (morphTrack) morphTrack->evaluate(*this);

    // A part without a track keeps its value, so an object that only moves retains the rotation it
    // was given.
    if (rotationTrack) quaternionToRows(localMatrix, rotationTrack->evaluate());
    if (positionTrack) localMatrix.t = positionTrack->evaluateVec3();
    worldMatrix = parentWorld ? composedMatrix(localMatrix, *parentWorld) : localMatrix;

    if (deformer) {
        if (resetTracks)
            resetDeformer(*this);
        else
            advanceDeformer(*this, delta);
    }
    // Must follow the rebuilt world matrix, which the children compose with. Children without
    // tracks are visited too, so they follow their parent.
    for (SceneObject* child = firstChild; child; child = child->nextSibling)
        child->animate(delta, resetTracks, &worldMatrix);

    computeWorldPositions();
    // Position and rotation tracks change only the matrix, so this work is skipped unless a morph
    // or deformer is present.
    if (morphTrack || deformer) {
        if (options & kOptionKeepBoxes) computeBoxes();
        if (options & kOptionFaceNormals) computeFaceNormals();
        if (options & kOptionVertexNormals) computeVertexNormals();
    }
}
