#pragma once

// A wave running out from a mesh's centre: every vertex moves along its direction from the
// object's origin by a cosine whose phase follows the vertex's rank by distance, so the
// vertices at one distance move together and the centre stays still.

#include "engine/math3d.h"

#include <vector>

struct SceneObject;
struct Vertex;

class MeshRipple {
  public:
    struct Entry {
        Vertex* vertex;
        Vec3 rest;      // object space, as loaded
        Vec3 direction; // unit vector from the origin (zero at the origin)
        float distance; // from the origin
        float weight;   // 0 at the origin, 1 from twice the amplitude out
    };

    // Every vertex of the object, nearest to the origin first.
    MeshRipple(SceneObject& object, float amplitude, float phaseSpread);

    // Moves every vertex for the phase `t` (radians), then the object's normals, boxes and
    // world positions follow.
    void update(float t);

    SceneObject& object;
    float amplitude;
    float phaseSpread; // radians of phase from the nearest vertex to the farthest
    std::vector<Entry> entries;
};
