#pragma once

// The transparent planes of the Plans scene, streaming along the depth axis at their own
// speeds, half of them towards the camera, and wrapping from one end of the stream to the
// other.

#include <vector>

class Scene;
struct SceneObject;

// The stream's ends: a plane past one end jumps to the other at its next update.
constexpr float kDriftFarZ = 22811.0f;
constexpr float kDriftNearZ = -7774.0f;

struct DriftingPlane {
    SceneObject* object; // the scene's
    float speed;         // units per second along z
    float z;
};

class PlaneDrift {
  public:
    // Every top-level object whose first face is transparent, with a speed of 1000 to 2800
    // drawn from the show's generator, negated for every odd object of the list.
    explicit PlaneDrift(Scene& scene);

    // Each plane moved along z (its world position and vertices with it), then wrapped.
    void update(float seconds);

    std::vector<DriftingPlane> planes;
};
