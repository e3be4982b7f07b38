#pragma once

// The Plans corridor drawn a second time, from the reverse angle: a camera of its own looks back
// from the corridor camera's target to its eye, and the second drawing is added over the first
// with a level that glides in and out.

#include "effects/glide.h"

class Scene;
struct Camera;

class ReverseView {
  public:
    // Puts the camera "Yap" at the head of the 3D scene's cameras (the scene owns it; it does
    // not become the current camera).
    explicit ReverseView(Scene& scene);

    // The level glides to `target` over `seconds`.
    void glide(float target, float seconds);
    // Advances the level; from 0.01 up, draws the scene again from the reverse angle over
    // a cleared depth buffer, its walls added instead of opaque, every material at the level.
    void update(float seconds);

    Scene& scene;
    Camera* camera; // "Yap"
    Glide level;
};

// The material the reverse pass adds instead of drawing opaque.
constexpr const char* kPlansWallMaterial = "PAROIE";
