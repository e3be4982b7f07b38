#pragma once

// A swirl of petals blown by a steady wind and ten gusts, each petal followed by a soft shadow.
// Petals live in a particle space five times smaller than the scene; the "Petals" and
// "Shadows" meshes they are drawn with belong to the scene they were added to.

#include "effects/effect_material.h"
#include "engine/math3d.h"

#include <array>
#include <vector>

class Scene;
struct SceneObject;

constexpr int kPetalCount = 1000;
constexpr int kGustCount = 10;
constexpr int kPetalShadowCount = 500; // shadow i follows petal i
constexpr int kPetalVertices = 6;      // a 2 x 3 grid, folded across the middle
constexpr int kPetalQuads = 2;
constexpr int kShadowVertices = 4;
constexpr float kParticleToScene = 5.0f;

struct Petal {
    float mass = 1;               // scales the petal and divides the forces
    Vec3 shape[kPetalVertices]{}; // the unturned petal around its centre, scene units
    Vec3 velocity{0, 0, 0};
    Vec3 position{0, 0, 0}; // particle space
    Vec3 acceleration{0, 0, 0};
    float fadeInLeft = 0, fadeInTotal = 1;
    float holdLeft = 0;
    float fadeOutLeft = 0, fadeOutTotal = 1; // alive while fadeOutLeft > 0
    float opacity = 0;
    Quat orientation{0, 0, 0, 1};
    Quat spin{0, 0, 0, 1}; // the turn of one frame
};

// A sphere of wind pushing away from its centre (particle space; radii kept squared).
struct Gust {
    Vec3 centre;
    float innerSquared, outerSquared;
    float strength;
};

class PetalStorm {
  public:
    // Materials, gusts and the two meshes added to `scene`; every petal starts dead.
    explicit PetalStorm(Scene& scene);
    PetalStorm(const PetalStorm&) = delete;
    PetalStorm& operator=(const PetalStorm&) = delete;

    // `clock` the frame's clock reading, `seconds` its duration: forces, motion, life and
    // the meshes; a dead petal is born again where it is and moves from the next frame.
    void update(double clock, float seconds);

    EffectMaterial petal;  // "Tex3D": alpha-blended, two-sided
    EffectMaterial shadow; // "TexShadow3D": inverse multiply, two-sided
    // "partMat": loaded with the rest and drawn by nothing. It stays: the show has always
    // loaded it, and the texture cache and the renderer's state buckets are filled in that
    // order, which the frames follow.
    EffectMaterial unused;
    std::array<Gust, kGustCount> gusts;
    std::vector<Petal> petals; // kPetalCount
    SceneObject* petalMesh;    // "Petals", owned by the scene
    SceneObject* shadowMesh;   // "Shadows", owned by the scene

  private:
    void respawn(Petal& petal, int index, float clock);
    void advance(Petal& petal, float seconds);
    void placePetal(int index);
    void placeShadow(int index);
};
