#pragma once

// Light rays streaming into the nebula's centre from 27 s; the bundle fades in and speeds up
// over its first seconds.

#include "engine/math3d.h"

#include <vector>

constexpr int kNebulaRayCount = 800;

struct NebulaRay {
    Vec3 direction{0, 0, 0}; // unit length (or zero)
    float startDistance = 0;
    float length = 0;
    float life = 0; // frames left
    float lifeTotal = 0;
};

class NebulaRays {
  public:
    // Every ray started; the fade-in lasts `seconds`.
    explicit NebulaRays(float seconds);

    // One frame of the rays advanced by `frames` (a scene draw callback).
    void draw(float frames);

    std::vector<NebulaRay> rays;
    float remaining; // frames of the fade-in left
    float total;
};

// A new direction, distance, length and life from the show's random generator.
void restartNebulaRay(NebulaRay& ray);
