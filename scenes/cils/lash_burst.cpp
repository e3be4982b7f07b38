/*
 * Draws the lashes, then a glow at their root and a light running along each, as camera-facing
 * sprites in one material batch. One gliding opacity, advanced once per update, scales all of
 * them, so a single glide fades the whole effect.
 */
#include "scenes/cils/lash_burst.h"

#include "data/texture.h"
#include "effects/point_sprite.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"

namespace {

constexpr uint32_t kLightTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr float kRootGlowSize = 35.0f;
constexpr float kLightSize = 5.0f;
constexpr float kLightAlpha = 0.9f;
constexpr float kSpriteAspect = 1.33f; // height over width of every sprite
const Vec3 kRoot{0.0f, 0.0f, 0.0f};

} // namespace

LashBurst::LashBurst(const char* lightPicture)
    : sprites({lightPicture, kLightTextureFlags, nullptr, "Mat", kBlendAlphaAdd, false}) {
    sprites.material->shading = kShadingUnlit;
    renderer().registerMaterial(*sprites.material);
    alpha.value = alpha.target = 1.0f;
}

void LashBurst::update(double time, double seconds) {
    // Without a scene and camera, or while disabled, the opacity glide stands still too and
    // resumes where it stopped.
    if (!enabled || !currentScene || !currentScene->currentCamera) return;
    alpha.advance(static_cast<float>(seconds));
    const float opacity = alpha.value;
    strands.update(static_cast<float>(time), static_cast<float>(seconds), opacity);

    const Camera& camera = *currentScene->currentCamera;
    Renderer& r = renderer();
    Material& material = *sprites.material;
    r.beginMaterial(material, 0, 0);
    auto sprite = [&](Vec3 at, float size) {
        const float half = size * 0.5f;
        drawPointSprite(quad, camera, at, half, half * kSpriteAspect, kSpriteQuadDepth);
    };
    // Set again on every update, because the loop below leaves the last light's alpha in the
    // shared material.
    material.colour.a = opacity;
    sprite(kRoot, kRootGlowSize);
    for (const LashStrand& strand : strands.strands) {
        const SplinePoint light = strand.line.evaluate(strand.phase);
        // A light dims as it runs: at phase 0.5 and full opacity its alpha is 0.5 * 1 * 0.9 =
        // 0.45, and at phase 1 it is gone.
        material.colour.a = (1.0f - strand.phase) * opacity * kLightAlpha;
        sprite({light.x, light.y, light.z}, kLightSize);
    }
    r.endBatch();
}
