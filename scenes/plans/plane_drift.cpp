#include "scenes/plans/plane_drift.h"

#include "engine/material.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace {

constexpr float kSpeedRange = 1800.0f;
constexpr float kSlowest = 1000.0f;

} // namespace

PlaneDrift::PlaneDrift(Scene& scene) {
    int k = 0;
    for (SceneObject* o = scene.objects; o; o = o->nextSibling, ++k) {
        // an object without faces has no material to judge it by
        if (o->faces.empty() || o->faces[0].material->blendMode == kBlendNone) continue;
        float speed = showRandUnit() * kSpeedRange + kSlowest;
        if (k % 2 == 1) speed = -speed;
        planes.push_back({o, speed, o->worldMatrix.t.z});
    }
}

void PlaneDrift::update(float seconds) {
    for (DriftingPlane& p : planes) {
        p.z += seconds * p.speed;
        p.object->worldMatrix.t.z = p.z;
        p.object->computeWorldPositions();
        // the plane is drawn once where it went; the jump shows at the next update
        if (p.z > kDriftFarZ) {
            p.z = kDriftNearZ;
        } else if (p.z < kDriftNearZ) {
            p.z = kDriftFarZ;
        }
    }
}
