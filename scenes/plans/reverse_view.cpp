/*
 * Draws the second view by borrowing the scene's own state: wall mode, material alphas and current
 * camera are changed for one extra update, then put back. The alphas return to 1, not to their
 * earlier values, so the caller sets its own level again before the next drawing.
 */
#include "scenes/plans/reverse_view.h"

#include "effects/blend_mode.h"
#include "engine/scene.h"
#include "platform/frame.h"

namespace {

constexpr float kInvisible = 0.01f;

void setWallMode(Scene& scene, int32_t mode) {
    if (Material* wall = scene.findMaterial(kPlansWallMaterial)) changeBlendMode(*wall, mode);
}

void setAlphas(Scene& scene, float alpha) {
    for (Material* m = scene.materials; m; m = m->next)
        m->colour.a = alpha;
}

} // namespace

ReverseView::ReverseView(Scene& plans) : scene(plans), camera(new Camera) {
    camera->name = "Yap";
    scene.addCamera(camera);
}

void ReverseView::glide(float to, float seconds) { level.start(level.value, to, seconds); }

void ReverseView::update(float seconds) {
    level.advance(seconds);
    if (level.value < kInvisible) return;

    clearDepth();
    setWallMode(scene, kBlendAlphaAdd);
    setAlphas(scene, level.value);
    Camera* const main = scene.currentCamera;
    if (main) {
        camera->eye = main->target;
        camera->target = main->eye;
    }
    scene.currentCamera = camera;
    // A step of zero draws the scene without advancing its animation a second time in the frame.
    scene.update(0.0f);
    scene.currentCamera = main;
    setWallMode(scene, kBlendNone);
    setAlphas(scene, 1.0f);
}
