#include "scenes/plans/clock_spinner.h"

#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/random.h"
#include "engine/scene.h"

#include <algorithm>

namespace {

constexpr float kSpeedRange = 0.4f;
constexpr float kSlowest = 1.25f;
constexpr float kHandSpeed = -3.14f; // radians per second: 3.14 as written, not kPi
constexpr const char* kHandMaterial = "APE";
constexpr float kShakeScale = 50.0f;
constexpr float kImpulseDecay = 0.25f; // of the impulse, every frame
constexpr Vec3 kSpinAxis{0, 0, 1};

} // namespace

ClockSpinner::ClockSpinner(Scene& scene) {
    int k = 0;
    for (SceneObject* o = scene.objects; o; o = o->nextSibling, ++k) {
        if (o->faces.empty()) continue;
        const Material& m = *o->faces[0].material;
        if (m.blendMode == kBlendInverseMultiply) {
            float speed = showRandUnit() * kSpeedRange + kSlowest;
            if (k % 2 == 1) speed = -speed;
            parts.push_back({o, speed});
        } else if (m.name == kHandMaterial) {
            parts.push_back({o, kHandSpeed});
        }
    }
    // each part joins the head of the list: the last found is walked first
    std::reverse(parts.begin(), parts.end());
}

void ClockSpinner::update(double time) {
    const float j = impulse * kShakeScale;
    for (SpinningPart& p : parts) {
        const Quat q = quaternionFromAxisAngle(
            kSpinAxis, static_cast<float>(time * static_cast<double>(p.speed)));
        const float u = showRandUnit();
        Matrix& world = p.object->worldMatrix;
        quaternionToRows(world, q);
        world.t = {0.0f, u * p.speed * j, 0.0f};
        // turned and shaken about its own origin, then put where its local matrix puts it
        composeMatrix(world, p.object->localMatrix);
        p.object->computeWorldPositions();
    }
    impulse -= impulse * kImpulseDecay;
}
