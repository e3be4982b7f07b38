#pragma once

// Lighting on the processor, in object space: flat faces get one lit colour each, Gouraud
// vertices one colour each, from the scene's ambient colour and its point lights with an
// optional linear fall-off. Colours are not clamped: above 1.0 feeds the overbright pass.

#include "engine/math3d.h"

#include <cstddef>

class Scene;
struct SceneObject;
struct Light;

// A light in an object's space.
struct LightInObject {
    Vec3 position;
    Rgb colour; // colour × multiplier
    bool attenuated;
    float inner, outer;
};

// The scene's lights in object space, a fixed number at a time, so that one walk over the
// faces or vertices adds them all (in list order) without allocating.
constexpr int kLightsPerWalk = 8;

struct LightWalk {
    LightInObject lights[kLightsPerWalk];
    bool reachesVertices[kLightsPerWalk]; // Gouraud skips attenuated lights out of reach
    int count = 0;
    const Rgb* ambient = nullptr; // set on the first walk: colours start from it
};

// Fills `walk` from `light` on; returns the first light left for the next walk.
const Light* gatherLights(const Light* light, const SceneObject& object, LightWalk& walk);
// One walk over the flat faces [first, first + count), or over every Gouraud vertex.
void lightFacesFlat(SceneObject& object, const LightWalk& walk, size_t first, size_t count);
void lightVerticesGouraud(SceneObject& object, const LightWalk& walk);

// An object's whole lighting (lightObject) as one walk: over its faces, its vertices, both
// or neither.
struct OneWalkLighting {
    LightWalk walk;
    bool faces = false;
    bool vertices = false;
};

// False when the object's lighting takes more than one walk (more lights than one holds) or
// comes from baked vertex colours.
bool lightingInOneWalk(const Scene& scene, const SceneObject& object, OneWalkLighting& lighting);

// The object's static lighting array from the lights as they are now.
void bakeStaticLighting(const Scene& scene, SceneObject& object);
