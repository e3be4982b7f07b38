#pragma once

// Puffs of drizzle rising from every upward-facing surface of a scene: one screen sprite per
// upward-facing vertex, growing and fading out in a fraction of a second, then born again at
// the next such vertex in turn. Drawn over the scene, after its own drawing.

#include "effects/effect_material.h"
#include "engine/math3d.h"
#include "engine/screen_quad.h"

#include <cstddef>
#include <vector>

class Scene;

struct DrizzlePoint {
    Vec3 position; // world
    Vec3 normal;   // world
};

// A puff stays where it is born: its speed along the point's normal is always 0.
struct DrizzleParticle {
    Vec3 position{0, 0, 0};
    float size = 0;
    float growth = 0; // size per second
    float opacity = 0;
    float fade = 0; // opacity per second, negative
    size_t point = 0;
};

// A world normal whose height exceeds this makes its vertex a drizzle point.
constexpr float kDrizzleUpward = 0.6f;

class DrizzleSprites {
  public:
    // Material, the points of `scene` as its objects stand now, one particle at each.
    explicit DrizzleSprites(Scene& scene);
    DrizzleSprites(const DrizzleSprites&) = delete;
    DrizzleSprites& operator=(const DrizzleSprites&) = delete;

    // Particles grown and faded by `seconds`, then drawn through the scene's current camera.
    void updateAndDraw(float seconds);

    Scene& scene;
    EffectMaterial puff; // "partMat": added, drawn as screen sprites
    ScreenQuad quad;
    std::vector<DrizzlePoint> points;
    std::vector<DrizzleParticle> particles; // one per point
    size_t nextPoint = 0;                   // where the next particle is born

  private:
    void spawn(DrizzleParticle& particle);
};
