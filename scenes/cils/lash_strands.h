#pragma once

// The 150 lashes of Cils: curves of ten points that spiral nine times around the vertical axis
// from pole to pole, 100 units long each, bent every frame by ten rotating bone frames (point i
// by bone i), with a light that runs out along each one.

#include "effects/spline_line.h"
#include "engine/math3d.h"

#include <vector>

constexpr int kLashCount = 150;
constexpr int kLashPoints = 10;
constexpr int kLashSegments = 16;

struct LashStrand {
    Vec3 rest[kLashPoints]; // points at rest, from the root outwards
    SplineLine line{kLashPoints, kLashSegments};
    float phase = 0.0f; // where its light is along the curve, 0 … 1
};

class LashStrands {
  public:
    // The strands and their light phases, one draw from the show's generator per strand.
    LashStrands();

    // Bones at time `time` (seconds), every strand bent and drawn with gradient alpha `alpha`;
    // the lights move on by `seconds` / 2 of the curve, and start again at the root once past
    // its tip.
    void update(float time, float seconds, float alpha);

    Matrix bones[kLashPoints];
    std::vector<LashStrand> strands;
};
