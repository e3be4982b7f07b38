/*
 * Lays out straight strands from a common origin once, then bends and draws them every frame. The
 * constructor fixes each strand's direction and rest points; update turns the shared bones by the
 * clock, rotates each rest point by the bone of the same index and adds every strand to one batch.
 * The rest points are not written again, so bending does not build up from frame to frame.
 */
#include "scenes/cils/lash_strands.h"

#include "engine/math3d.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"

#include <cmath>

namespace {

constexpr float kLashLength = 100.0f;
constexpr float kTurns = 18.0f; // half turns from pole to pole
constexpr Rgba kRootColour{0.2f, 0.4f, 0.8f, 1.0f};
constexpr Rgba kTipColour{0.05f, 0.1f, 0.25f, 1.0f};

} // namespace

LashStrands::LashStrands() {
    strands.resize(kLashCount);
    const float step = 1.0f / static_cast<float>(kLashCount);
    float d = 0.0f;
    for (LashStrand& strand : strands) {
        // At d = 0.25, e is -0.5, ring 0.5 and phi 4.5π. ring and |e| add up to 1, so the vector
        // to normalise is never zero, even at the pole where ring is 0.
        const float e = 2.0f * d - 1.0f;
        const float phi = d * kPi * kTurns;
        const float ring = 1.0f - std::fabs(e);
        const Vec3 direction = normalise({ring * std::cos(phi), e, ring * std::sin(phi)});
        // Point 0 is the origin, which no rotation moves, so the roots stay together; point 9 is
        // the full 100 units out.
        for (int i = 0; i < kLashPoints; ++i) {
            strand.rest[i] = direction * (kLashLength * static_cast<float>(i) /
                                          static_cast<float>(kLashPoints - 1));
        }
        strand.line.startColour = kRootColour;
        strand.line.endColour = kTipColour;
        strand.phase = showRandUnit();
        d += step;
    }
}

void LashStrands::update(float time, float seconds, float alpha) {
    const float a = time * 0.5f;
    const float b = seconds * 0.5f;
    // The angle comes to time - 0.17 k, so bone 9 trails bone 0 by 1.53 radians; this lag from
    // point to point is what curves a straight strand.
    for (int f = 0; f < kLashPoints; ++f) {
        const float k = static_cast<float>(f);
        const Vec3 axis{std::cos(a - 0.18f * k), std::sin(a - 0.11f * k), 0.0f};
        bones[f] = identityMatrix();
        quaternionToRows(bones[f], quaternionFromAxisAngle(axis, 2.0f * a - 0.17f * k));
    }
    strands.front().line.beginBatch(); // every lash has the same look: one draw for all
    for (LashStrand& strand : strands) {
        for (int i = 0; i < kLashPoints; ++i)
            strand.line.setPointVector(i, rotateVector(bones[i], strand.rest[i]));
        strand.line.startColour.a = alpha;
        strand.line.endColour.a = alpha;
        strand.line.addSegments();
        strand.phase += b;
        // At half the curve per second a run takes two seconds. What goes past 1 is dropped, not
        // carried over.
        if (strand.phase > 1.0f) strand.phase = 0.0f;
    }
    renderer().endBatch();
}
