#pragma once

// Ghost's lightning: twenty bolts that crawl out of the pipes (the objects whose names begin
// with "tuyau") and strike the scene, the sparks they throw, glows at both ends of every bolt,
// and the lightning texture scrolling along the bolts.

#include "effects/effect_material.h"
#include "engine/screen_quad.h"
#include "scenes/ghost/lightning_bolt.h"
#include "scenes/ghost/spark_pool.h"

#include <memory>
#include <vector>

class Scene;
struct Material;
struct SceneObject;

constexpr int kBoltCount = 20;

class LightningField {
  public:
    // Needs the material "Eclair" and at least one pipe with vertices; without them the field
    // makes no bolts (the sparks and glows then stay empty too).
    explicit LightningField(Scene& scene);
    LightningField(const LightningField&) = delete;
    LightningField& operator=(const LightningField&) = delete;

    // At time `time` (seconds), `seconds` after the last frame: the texture scrolls, every bolt
    // fades and shakes (or starts again once dead), the sparks move.
    void update(float time, float seconds);
    // From the scene callback: the end glows of every bolt, then the sparks.
    void draw();

    Scene& scene;
    Material* lightning = nullptr; // the scene's "Eclair"
    EffectMaterial sprites;        // "partMat"
    ScreenQuad quad;               // on the sprites' material
    std::vector<SceneObject*> pipes;
    size_t nextPipe = 0;
    std::vector<std::unique_ptr<LightningBolt>> bolts;
    std::unique_ptr<SparkPool> sparks;

  private:
    void startBolt(LightningBolt& bolt);
};
