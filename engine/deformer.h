#pragma once

// Bones that pull nearby vertices along: weights from distances at binding, full inside the
// inner radius and falling linearly to 0 at the outer radius.

#include "engine/math3d.h"
#include "engine/mesh.h"
#include "engine/tracks.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SceneObject;

struct BoneInfluence {
    float weight;      // normalised by the vertex's total
    Vec3 bindPosition; // the vertex in the bone's bind space
    Vertex* vertex;
};

struct Bone {
    Bone(float outerRadius, float innerRadius, int32_t value);
    ~Bone(); // deletes the children and the next siblings

    float innerRadius;
    float outerRadius;
    int32_t value;      // kept for the bone's user
    Matrix localMatrix; // relative to the parent bone, or the object for a top-level bone
    Matrix bindMatrix;
    Matrix currentMatrix;
    std::unique_ptr<VectorTrack> positionTrack;
    std::unique_ptr<RotationTrack> rotationTrack;
    std::vector<BoneInfluence> influences;
    Bone* nextSibling = nullptr;
    Bone* firstChild = nullptr;
};

struct InfluencedVertex {
    Vertex* vertex;
    Vec3 rest;    // object space at binding
    float factor; // 1 / (1 + sum of its bone weights)
};

struct Deformer {
    ~Deformer();
    Bone* bones = nullptr; // top-level bones, head-inserted
    std::vector<InfluencedVertex> vertices;
};

// Creates the object's deformer when needed and puts the bone at the head of its list.
void addBone(SceneObject& object, Bone* bone);
// Puts a bone at the head of another bone's children.
void addChildBone(Bone& parent, Bone* child);
// Weights of every vertex of the object, from the bones where they are now.
void bindDeformer(SceneObject& object);
