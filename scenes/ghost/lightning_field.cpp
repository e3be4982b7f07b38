/*
 * Twenty bolts share one spark pool, one sprite material and a list of pipes gathered once from
 * the scene. Each update scrolls the lightning texture, ages the bolts, restarts the dead ones on
 * the next pipe and then moves the sparks. Drawing adds the end glows and the sparks, while the
 * ribbons themselves are meshes belonging to the scene.
 */
#include "scenes/ghost/lightning_field.h"

#include "data/texture.h"
#include "effects/point_sprite.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"

#include <strings.h>

namespace {

const char* const kParticlePicture = "Datas\\meshes\\Ghost\\particul.jpg";
constexpr uint32_t kParticleFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr char kPipePrefix[] = "tuyau";
// `sizeof` counts the closing zero, so one is taken off: the prefix is 5 characters long.
constexpr size_t kPipePrefixLength = sizeof kPipePrefix - 1;
constexpr uint32_t kEnvironmentOnFirstTexture = 1;
constexpr float kScrollPerSecond = -2.0f;
constexpr float kLightningScale[2] = {0.9f, 5.0f};
constexpr float kGlowHalfSize = 10.0f;

} // namespace

LightningField::LightningField(Scene& owner)
    : scene(owner),
      sprites({kParticlePicture, kParticleFlags, nullptr, "partMat", kBlendAlphaAdd, false}),
      quad(sprites.material, 0) {
    // The pool must exist before the loop below, since starting a bolt throws sparks at once.
    sparks = std::make_unique<SparkPool>(*sprites.material, quad);

    for (Material* m = scene.materials; m && !lightning; m = m->next)
        if (strcasecmp(m->name.c_str(), "Eclair") == 0) lightning = m;
    for (SceneObject* o = scene.objects; o; o = o->nextSibling) {
        if (o->name.compare(0, kPipePrefixLength, kPipePrefix) != 0) continue;
        o->environmentMap = kEnvironmentOnFirstTexture;
        // A pipe without vertices still gets the environment map but is left out here, because a
        // bolt takes a remainder by the vertex count.
        if (!o->vertices.empty()) pipes.push_back(o);
    }
    if (!lightning || pipes.empty()) return;
    for (int i = 0; i < kBoltCount; ++i) {
        bolts.push_back(std::make_unique<LightningBolt>(scene, *lightning));
        startBolt(*bolts.back());
    }
}

void LightningField::startBolt(LightningBolt& bolt) {
    bolt.start(scene, *pipes[nextPipe], *sparks);
    // The counter is shared by all bolts: with 3 pipes they start on 0, 1, 2, 0 and so on.
    nextPipe = (nextPipe + 1) % pipes.size();
}

void LightningField::update(float time, float seconds) {
    if (lightning) {
        lightning->texture1Offset[0] = 0.0f;
        // Computed from the absolute time, the offset gathers no rounding error from frame to
        // frame.
        lightning->texture1Offset[1] = kScrollPerSecond * time;
        lightning->texture1Scale[0] = kLightningScale[0];
        lightning->texture1Scale[1] = kLightningScale[1];
    }
    for (auto& bolt : bolts)
        if (!bolt->update(time, seconds)) startBolt(*bolt);
    sparks->update(scene, seconds);
}

void LightningField::draw() {
    if (!currentScene || !currentScene->currentCamera) return;
    const Camera& camera = *currentScene->currentCamera;
    Renderer& r = renderer();
    Material& material = *sprites.material;
    r.beginMaterial(material, 0, 0);
    for (const auto& bolt : bolts) {
        // The glow uses the same opacity as the ribbon, so both fade together.
        material.colour.a = bolt->intensity * bolt->brightness;
        for (Vec3 end : {bolt->path[0], bolt->path[kBoltRings - 1]})
            drawPointSprite(quad, camera, end, kGlowHalfSize, kGlowHalfSize, kSpriteQuadDepth);
    }
    r.endBatch();
    sparks->draw();
}
