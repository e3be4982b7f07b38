#pragma once

// Five bones along a column whose rotations wave with time, bending and twisting it.

#include <array>

struct Bone;
struct SceneObject;

constexpr int kColumnBones = 5;

class ColumnTwist {
  public:
    // The bones on the column's axis, from the top down, bound to its vertices. The column's
    // deformer owns them.
    explicit ColumnTwist(SceneObject& column);

    // Each bone's rotation at clock time `seconds`; the scene's update applies them.
    void update(float seconds);

    std::array<Bone*, kColumnBones> bones{};
};
