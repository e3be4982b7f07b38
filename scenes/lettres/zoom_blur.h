#pragma once

// The zoom blur of the letters: a scene drawn eight times into one frame, its camera's field
// of view widening from one drawing to the next, under a glide that narrows the spread to
// nothing as the letter lands.

class Scene;

constexpr int kZoomBlurDrawings = 8;
constexpr float kZoomBlurWidestFov = 120.0f;

// A value gliding linearly to its target; it stops there.
struct ZoomGlide {
    float value = 0.0f;
    float target = 0.0f;
    float speed = 0.0f; // per second

    // From 1 down to 0 in `seconds`.
    void start(float seconds);
    void advance(float seconds);
};

// Draws `scene` kZoomBlurDrawings times, advancing it by a share of `frames` each time, the
// field of view growing by `spread` degrees per drawing (never past kZoomBlurWidestFov); the
// camera's own field of view comes back afterwards.
void drawZoomBlur(Scene& scene, float spread, float frames);
