/*
 * Bends an object's vertices with a tree of bones. bindDeformer records the rest pose: which
 * vertices each bone reaches, with what weight, and where they lie in the bone's own space. After
 * that, advanceDeformer and resetDeformer only move the bone matrices, and applyDeformer rebuilds
 * the reached vertices from the rest pose. The records hold pointers into the object's vertex
 * array, so that array must stay in place until the next binding.
 */
#include "engine/deformer.h"

#include "engine/pipeline.h"
#include "engine/scene_object.h"

#include <cmath>

namespace {

// Calls visit(bone, parent) depth first: a bone, its children, then its next sibling.
template <typename Visit> void forEachBone(Bone* bone, const Bone* parent, Visit visit) {
    for (; bone; bone = bone->nextSibling) {
        visit(*bone, parent);
        forEachBone(bone->firstChild, bone, visit);
    }
}

void placeBones(Deformer& deformer, float delta, bool resetTracks) {
    forEachBone(deformer.bones, nullptr, [delta, resetTracks](Bone& bone, const Bone* parent) {
        if (bone.positionTrack) {
            if (resetTracks) {
                bone.positionTrack->reset();
            } else {
                bone.positionTrack->advance(delta);
            }
            float t[3];
            bone.positionTrack->evaluate(t);
            bone.localMatrix.t = {t[0], t[1], t[2]};
        }
        if (bone.rotationTrack) {
            if (resetTracks) {
                bone.rotationTrack->reset();
            } else {
                bone.rotationTrack->advance(delta);
            }
            quaternionToRows(bone.localMatrix, bone.rotationTrack->evaluate());
        }
        // The walk visits a parent before its children, so the parent's matrix is already up to
        // date when it is combined here.
        bone.currentMatrix =
            parent ? composedMatrix(bone.localMatrix, parent->currentMatrix) : bone.localMatrix;
    });
}

} // namespace

Bone::Bone(float outerRadius, float innerRadius, int32_t value)
    : innerRadius(innerRadius), outerRadius(outerRadius), value(value),
      localMatrix(identityMatrix()), bindMatrix(identityMatrix()), currentMatrix(identityMatrix()) {
}

Bone::~Bone() {
    delete firstChild;
    // Siblings iteratively, so long lists do not recurse deeply.
    Bone* sibling = nextSibling;
    while (sibling) {
        Bone* next = sibling->nextSibling;
        // Cut the link first: the sibling's own destructor would otherwise delete the rest of the
        // list that this loop still walks.
        sibling->nextSibling = nullptr;
        delete sibling;
        sibling = next;
    }
}

Deformer::~Deformer() { delete bones; }

void addBone(SceneObject& object, Bone* bone) {
    if (!object.deformer) object.deformer = new Deformer;
    // The bone's old sibling link is overwritten, so the bone must not be in another list; the
    // deformer deletes it from now on.
    bone->nextSibling = object.deformer->bones;
    object.deformer->bones = bone;
}

void addChildBone(Bone& parent, Bone* child) {
    child->nextSibling = parent.firstChild;
    parent.firstChild = child;
}

void bindDeformer(SceneObject& object) {
    Deformer* deformer = object.deformer;
    if (!deformer) return;
    std::vector<Bone*> bones;
    forEachBone(deformer->bones, nullptr, [&bones](Bone& bone, const Bone* parent) {
        bone.bindMatrix =
            parent ? composedMatrix(bone.localMatrix, parent->bindMatrix) : bone.localMatrix;
        bone.currentMatrix = bone.bindMatrix;
        bone.influences.clear();
        bones.push_back(&bone);
    });
    deformer->vertices.clear();
    std::vector<float> weights(bones.size());
    for (Vertex& vertex : object.vertices) {
        // The total starts at 1 because the rest position takes part with weight 1. A vertex held
        // fully by one bone gets a total of 2, so half of it stays at rest and half follows the
        // bone.
        float total = 1;
        bool reached = false;
        for (size_t i = 0; i < bones.size(); ++i) {
            const Bone& bone = *bones[i];
            const float d = length(vertex.position - bone.bindMatrix.t);
            weights[i] = 0;
            if (d > bone.outerRadius) continue;
            // With radii 4 and 10, a distance of 7 gives (10 - 7) / (10 - 4) = 0.5. Equal radii do
            // not reach the division: a distance is then either inside or already skipped.
            weights[i] = d <= bone.innerRadius
                             ? 1.0f
                             : (bone.outerRadius - d) / (bone.outerRadius - bone.innerRadius);
            total += weights[i];
            reached = true;
        }
        if (!reached) continue;
        deformer->vertices.push_back({&vertex, vertex.position, 1.0f / total});
        // A second pass, because the total is known only once every bone has been measured.
        for (size_t i = 0; i < bones.size(); ++i) {
            const Bone& bone = *bones[i];
            if (length(vertex.position - bone.bindMatrix.t) > bone.outerRadius) continue;
            bones[i]->influences.push_back({weights[i] / total,
                                            pointToObjectSpace(bone.bindMatrix, vertex.position),
                                            &vertex});
        }
    }
}

void advanceDeformer(SceneObject& object, float deltaFrames) {
    if (object.deformer) placeBones(*object.deformer, deltaFrames, false);
}

void resetDeformer(SceneObject& object) {
    if (object.deformer) placeBones(*object.deformer, 0, true);
}

void applyDeformer(SceneObject& object) {
    Deformer* deformer = object.deformer;
    if (!deformer) return;
    // Start again from the rest share, so that nothing builds up from frame to frame; the bones
    // add their weighted shares below.
    for (InfluencedVertex& v : deformer->vertices)
        v.vertex->position = v.rest * v.factor;
    forEachBone(deformer->bones, nullptr, [](Bone& bone, const Bone*) {
        for (const BoneInfluence& influence : bone.influences) {
            Vertex& vertex = *influence.vertex;
            vertex.position =
                vertex.position +
                influence.weight * transformPoint(bone.currentMatrix, influence.bindPosition);
        }
    });
    for (InfluencedVertex& v : deformer->vertices) {
        v.vertex->world = transformPoint(object.worldMatrix, v.vertex->position);
    }
}

void destroyDeformer(Deformer* deformer) { delete deformer; }
