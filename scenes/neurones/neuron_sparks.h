#pragma once

// Green light impulses that shoot out of the light "MainL", run most of the way to the next
// surface, bounce off it with a shorter reach each time and leave a fading trail; a glow sits
// on every impulse's head, hidden behind the geometry.

#include "effects/light_trail.h"

#include <array>

class Layer2D;
class Scene;
struct ScreenQuad;

constexpr int kNeuronSparkCount = 80;

struct NeuronSpark {
    LightTrail trail;
    int done = 0;
    float fade = 0.0f, fadeTotal = 0.0f; // seconds of the fade-out left, and in all
};

// A head's place and opacity this frame.
struct SparkHead {
    Vec3 position;
    float alpha;
};

class NeuronSparks {
  public:
    // Every spark launched from the light "MainL" of `scene`; the heads use the glow's picture.
    NeuronSparks(Scene& scene, const Layer2D& glow);
    ~NeuronSparks();
    NeuronSparks(const NeuronSparks&) = delete;
    NeuronSparks& operator=(const NeuronSparks&) = delete;

    // Trails grow, finished ones fade and relaunch; then the heads are drawn.
    void update(float seconds);
    // A new path from the light: random direction, bounces through the scene's geometry.
    void launch(NeuronSpark& spark);

    std::array<NeuronSpark, kNeuronSparkCount> sparks;
    Scene& scene;
    Material* material; // "tmp", owned
    ScreenQuad* quad;   // owned
    std::array<SparkHead, kNeuronSparkCount> heads;
    Vec3 origin;
    float range;

  private:
    void drawHeads(int count);
};
