#pragma once

// Nebuleuse's spiral of glowing particles around the nebula's centre, its core glow and the
// explosion layer that grows out of the centre.

#include "effects/effect_material.h"
#include "engine/math3d.h"
#include "engine/tracks.h"

#include <memory>
#include <vector>

class Layer2D;
struct ScreenQuad;

// The nebula's centre in the scene file's units.
constexpr Vec3 kNebulaCentre{800.0f, 3895.0f, -2033.0f};
constexpr int kNebulaParticleCount = 3500;
constexpr int kNebulaKeyCount = 11;

struct NebulaParticle {
    std::unique_ptr<VectorTrack> track; // 11 position keys
    float red = 0, green = 0, blue = 0;
    float alpha = 0.6f;
    float size = 0; // world units
};

// One particle's path and colour from the show's random generator, drawn in this order.
NebulaParticle makeNebulaParticle();

class NebulaParticles {
  public:
    NebulaParticles(const char* particlePicture, const char* explosionPicture);
    ~NebulaParticles();
    NebulaParticles(const NebulaParticles&) = delete;
    NebulaParticles& operator=(const NebulaParticles&) = delete;

    // The core glow and every particle advanced by `frames`, then the explosion layer.
    void draw(float frames);

    EffectMaterial sprite; // "partMat"
    ScreenQuad* quad;      // owned
    Layer2D* explosion;    // owned
    std::vector<NebulaParticle> particles;
    float centreX = 0.5f, centreY = 0.5f; // the centre on screen at the last projection

  private:
    void drawSprite(float x, float y, float halfSize);
};
