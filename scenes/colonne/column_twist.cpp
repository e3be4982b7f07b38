/*
 * Places bones up the column's axis, binds them to its vertices, and then turns each one by a
 * formula of the clock alone. Nothing accumulates, so a pause or a long frame cannot make the pose
 * drift.
 */
#include "scenes/colonne/column_twist.h"

#include "engine/deformer.h"
#include "engine/math3d.h"
#include "engine/scene_object.h"

#include <cmath>

namespace {

constexpr float kInnerRadius = 500.0f;
constexpr float kOuterRadius = 1200.0f;
constexpr float kBoneHeights[kColumnBones] = {2070.0f, 1150.0f, 220.0f, -1190.0f, -2030.0f};
constexpr float kLargestTurn = 0.45f * kPi;

} // namespace

ColumnTwist::ColumnTwist(SceneObject& column) {
    const Vec3 axis = column.worldMatrix.t;
    for (int k = 0; k < kColumnBones; ++k) {
        Bone* bone = new Bone(kOuterRadius, kInnerRadius, 0);
        // Only x and z come from the column; the heights are absolute and ignore its y.
        bone->localMatrix.t = {axis.x, kBoneHeights[k], axis.z};
        addBone(column, bone);
        bones[k] = bone;
    }
    // Binding waits until all the bones are added at their rest places.
    bindDeformer(column);
}

void ColumnTwist::update(float seconds) {
    for (int k = 0; k < kColumnBones; ++k) {
        const float i = static_cast<float>(k);
        // The axis stays mostly upright: turning about its vertical part twists the column, and
        // the sideways part, at most 0.5 in x and in z, bends it.
        const Vec3 axis{0.5f * std::sin(2.0f * i + 0.4f * seconds), 1.0f,
                        0.5f * std::cos(2.3f * i + 0.6f * seconds + 0.416f)};
        // Neighbouring bones are one radian apart in phase and turn at most 81 degrees. At clock
        // 0, bone 0 stands at 0 degrees and bone 1 at about 68.
        const float angle = std::sin(i + 1.91f * seconds) * kLargestTurn;
        quaternionToRows(bones[k]->localMatrix, quaternionFromAxisAngle(axis, angle));
    }
}
