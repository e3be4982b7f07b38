#pragma once

// A curtain of rain: streaks of two crossed ribbons falling at a slant through a box above the
// ground, fading in at the top and out at the bottom, each drop born again at the top once
// it has fallen through. The "PluieP" mesh belongs to the scene it was added to.

#include "effects/effect_material.h"
#include "engine/math3d.h"

#include <vector>

class Scene;
struct SceneObject;

constexpr int kRainDropCount = 900;
constexpr int kRainDropVertices = 8; // tail vertices 0-3, head vertices 4-7
constexpr int kRainDropQuads = 2;

struct RainDrop {
    Vec3 head{0, 0, 0};
    float speed = 0;
    float brightness = 0; // 0.5 ... 1
    float length = 0;
};

// The opacity factor of a drop whose head is at height `y`: it fades in over the top 50
// units of the box and out over the bottom 50.
float rainFade(float y);

class RainCurtain {
  public:
    // Material and the mesh added to `scene`; every drop starts at the top.
    explicit RainCurtain(Scene& scene);
    RainCurtain(const RainCurtain&) = delete;
    RainCurtain& operator=(const RainCurtain&) = delete;

    void update(float seconds);

    EffectMaterial streak;       // "partMat": added, two-sided
    std::vector<RainDrop> drops; // kRainDropCount
    SceneObject* mesh;           // "PluieP", owned by the scene
    Vec3 direction;              // the fall, shared by every drop
    Vec3 ribbonA, ribbonB;       // half-widths of the two ribbons across the fall

  private:
    void spawn(int index);
    void place(int index);
};
