/*
 * Draws short-lived puffs on the upward-facing vertices of a scene. The constructor collects those
 * points once in world space and makes one particle per point, so later movement of the objects is
 * not followed. Each update grows and fades the particles, restarts the spent ones at the next
 * point in turn, and draws them as screen-facing quads.
 */
#include "effects/drizzle_sprites.h"

#include "data/texture.h"
#include "effects/screen_point.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"

#include <algorithm>

namespace {

constexpr EffectMaterialSpec kPuffMaterial = {"Datas\\meshes\\Couple\\Bruine.jpg",
                                              TextureFlags::Linear | TextureFlags::MipmapLinear,
                                              nullptr,
                                              "partMat",
                                              kBlendAlphaAdd,
                                              false};
// A sprite lies this far in front of the surface it rises from.
constexpr float kDepthLift = 4.0f;

// Walks siblings in the loop and children by recursion; a null object ends either.
void collectPoints(const SceneObject* object, std::vector<DrizzlePoint>& points) {
    for (; object; object = object->nextSibling) {
        for (const Vertex& v : object->vertices) {
            const Vec3 normal = rotateVector(object->worldMatrix, v.normal);
            if (normal.y > kDrizzleUpward)
                points.push_back({transformPoint(object->worldMatrix, v.position), normal});
        }
        collectPoints(object->firstChild, points);
    }
}

} // namespace

DrizzleSprites::DrizzleSprites(Scene& scene)
    : scene(scene), puff(kPuffMaterial), quad(puff.material, 0) {
    collectPoints(scene.objects, points);
    particles.resize(points.size());
    for (DrizzleParticle& p : particles)
        spawn(p);
}

void DrizzleSprites::spawn(DrizzleParticle& p) {
    p.point = nextPoint;
    // Wraps round the list. With no points there are no particles either, so this never divides by
    // zero.
    nextPoint = (nextPoint + 1) % points.size();
    p.position = points[p.point].position;
    p.size = 1.0f + 5.0f * showRandUnit();
    p.growth = 1.0f + 3.5f * showRandUnit();
    p.opacity = 0.9f + 0.1f * showRandUnit();
    // Opacity change per second, chosen through the lifetime. With showRandUnit() at 0.5, -0.95 /
    // 0.35 gives about -2.71, so the puff lasts 0.35 s.
    p.fade = -p.opacity / (0.2f + 0.3f * showRandUnit());
}

void DrizzleSprites::updateAndDraw(float seconds) {
    for (DrizzleParticle& p : particles) {
        p.size += p.growth * seconds;
        // The clamp lands on exactly 0, which the test below relies on.
        p.opacity = std::max(p.opacity + p.fade * seconds, 0.0f);
        if (p.opacity == 0.0f) spawn(p);
    }
    const Camera* camera = scene.currentCamera;
    if (particles.empty() || !camera) return;
    Renderer& r = renderer();
    r.beginMaterial(*puff.material, 0, 1);
    ScreenPoint at;
    for (const DrizzleParticle& p : particles) {
        if (!projectToScreen(*camera, p.position, at)) continue;
        // Half the side on screen: size 4 at scale 10 gives 20, so the quad is 40 wide.
        const float h = p.size * at.scale * 0.5f;
        const float z = at.depth - kDepthLift;
        quad.setPosition(0, at.x - h, at.y - h, z);
        quad.setPosition(1, at.x + h, at.y - h, z);
        quad.setPosition(2, at.x + h, at.y + h, z);
        quad.setPosition(3, at.x - h, at.y + h, z);
        puff.material->colour.a = p.opacity;
        r.drawQuad(quad);
    }
    r.endBatch();
}
