#pragma once

// The zoom blur of the letters: a 3D scene drawn eight times into one frame, its camera's field
// of view widening from one drawing to the next; Lettres narrows the spread to nothing as the
// letter lands.

class Scene;

constexpr int kZoomBlurDrawings = 8;
constexpr float kZoomBlurWidestFov = 120.0f;

// Draws `scene` kZoomBlurDrawings times, advancing it by a share of `frames` each time, the
// field of view growing by `spread` degrees per drawing (never past kZoomBlurWidestFov); the
// camera's own field of view comes back afterwards.
void drawZoomBlur(Scene& scene, float spread, float frames);
