/*
 * Draws a scene several times within one frame through a widening camera and splits the advance
 * evenly, so the scene moves on by `frames` once; with no current camera it neither draws nor
 * advances.
 */
#include "scenes/lettres/zoom_blur.h"

#include "engine/scene.h"

#include <algorithm>

namespace {

constexpr float kNarrowestFov = 0.1f;
constexpr float kWidestFov = 179.0f;

float clampedFov(float fov) { return std::clamp(fov, kNarrowestFov, kWidestFov); }

} // namespace

void drawZoomBlur(Scene& scene, float spread, float frames) {
    Camera* camera = scene.currentCamera;
    if (!camera) return;
    const float fov = camera->fov;
    float widening = fov;
    for (int n = 0; n < kZoomBlurDrawings; ++n) {
        // From 60 degrees with a spread of 10 the drawings use 60, 70 and so on up to 120, then
        // 120 again.
        widening = clampedFov(std::min(widening, kZoomBlurWidestFov));
        camera->fov = widening;
        scene.update(frames / kZoomBlurDrawings);
        widening += spread;
    }
    camera->fov = clampedFov(fov);
}
