#pragma once

// Segment tests against meshes: a one-sided segment–face test, face by face or through a
// tree of bounding boxes built per object.

#include "engine/math3d.h"
#include "engine/mesh.h"

#include <cstdint>
#include <vector>

struct SceneObject;

constexpr int32_t kNoNode = -1;

struct RayNode {
    Vec3 min, max;
    Face* face = nullptr;    // leaves only
    int32_t first = kNoNode; // children, indices into RayTree::nodes
    int32_t second = kNoNode;
};

struct RayTree {
    std::vector<RayNode> nodes; // the leaves first, one per face in face order
    int32_t root = kNoNode;
};

RayTree* buildRayTree(SceneObject& object);

// Object-space tests. The any-hit form stops at the first face crossed; the hit-point form
// moves q onto every face it crosses (so the last is the nearest) and reports that face.
bool faceHitAny(const Face& face, Vec3 p, Vec3 q);
bool faceHitPoint(const Face& face, Vec3 p, Vec3& q);
// The segment crosses the box (ends on a face of it count as outside).
bool segmentHitsBox(Vec3 p, Vec3 q, Vec3 min, Vec3 max);

// World-space tests against one object (0 when its options bit 5 is clear).
int objectSegmentHitsAny(const SceneObject& object, Vec3 p, Vec3 q);
// On a hit, q becomes the world hit point and `hit` the face.
int objectSegmentHits(const SceneObject& object, Vec3 p, Vec3& q, Face*& hit);
