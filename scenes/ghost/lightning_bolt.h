#pragma once

// One lightning bolt: a path that crawls from a pipe's surface away from the room's centre in
// jittered steps until it strikes the scene or leaves it, a ribbon mesh of two crossed quads per
// step laid along it, and an intensity that dies within a second, after which the bolt starts
// again from the next pipe.

#include "effects/light_trail.h"
#include "engine/math3d.h"

class Scene;
class SparkPool;
struct Material;
struct SceneObject;

constexpr int kBoltRings = 31;
constexpr int kBoltRingVertices = 4;

class LightningBolt {
  public:
    // The bolt's ribbon "GEclaire", quads in `material` (two-sided: the ribbon has no
    // normals), added to the scene (which owns it).
    LightningBolt(Scene& scene, Material& material);
    LightningBolt(const LightningBolt&) = delete;
    LightningBolt& operator=(const LightningBolt&) = delete;

    // A new path from a random vertex of `pipe`, traced against the scene; sparks are thrown
    // where it ends.
    void start(Scene& scene, const SceneObject& pipe, SparkPool& sparks);
    // The intensity falls by `seconds`; the ribbon's middle rings shake (more while the bolt
    // is bright) around the path at time `time`, and its faces take the bolt's opacity.
    // False once the bolt has died out.
    bool update(float time, float seconds);

    SceneObject* mesh; // the scene's
    Vec3 path[kBoltRings];
    LightTrail keyPath; // its keys and track only: never drawn
    float brightness = 0.0f;
    float intensity = 1.0f;
    float intensitySpeed = -1.0f;

  private:
    void traceKeys(Scene& scene, Vec3 from, Vec3 direction, SparkPool& sparks);
    void samplePath();
    void placeRing(int ring, Vec3 jitter);

    Vec3 ringOffsets_[kBoltRings][kBoltRingVertices]; // the ring's corners around the path
};
