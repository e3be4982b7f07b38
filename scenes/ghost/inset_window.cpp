/*
 * Plays a picture-in-picture window through three phases, opening, showing and closing, advanced
 * by update. While opening, only the outlines are drawn as they close in on the viewport; then
 * showScene redraws the owner scene through the window's own camera under a fading flash; closing
 * leaves the flash and the outlines spreading apart. The scene and the camera are borrowed and
 * must outlive the window's use of them, and the scene's own camera is put back after each
 * picture.
 */
#include "scenes/ghost/inset_window.h"

#include "effects/layer2d.h"
#include "effects/screen_layer.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "platform/frame.h"

#include <cmath>

namespace {

constexpr float kFlashOutShare = 0.1f; // of the showing time, when the picture appears
constexpr float kCloseStretchY = 5.0f;
constexpr float kOutlineSpread = 0.8f; // the last outline takes 0.2 + 0.8 of the time
constexpr float kOutlineFirstShare = 0.2f;
constexpr float kOutlineGrowth = 1.1f; // an outline starts (or ends) 1.1 + i / 18 times wider
constexpr float kOutlineStartHeight = 2.0f;
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

InsetWindow::InsetWindow(Scene& owner, Camera& view, float openingSeconds, float showing,
                         float closing)
    : scene(owner), camera(view), flash(newScreenLayer(kWhite, kBlendAlphaAdd)),
      openingTimer(openingSeconds), showingTimer(showing), showingSeconds(showing),
      closingSeconds(closing) {
    flash->fadeAlpha(0.0f, 1.0f, openingSeconds);
    // The viewport must be placed before construction, since the centres and opening sizes are
    // taken from it here.
    const Viewport& v = camera.viewport;
    for (InsetOutline& o : outlines) {
        o.centreX = v.centreX / static_cast<float>(screenWidth);
        // Vertical shares run the other way from viewport pixels: centre 120 on a screen 480 high
        // gives 0.75.
        o.centreY = 1.0f - v.centreY / static_cast<float>(screenHeight);
    }
    glideOutlines(openingSeconds, false);
}

InsetWindow::~InsetWindow() { delete flash; }

void InsetWindow::glideOutlines(float seconds, bool closingNow) {
    const Viewport& view = camera.viewport;
    const float e = static_cast<float>(view.right) / static_cast<float>(screenWidth);
    const float g = static_cast<float>(view.bottom) / static_cast<float>(screenHeight);
    for (int i = 0; i < kInsetOutlines; ++i) {
        InsetOutline& o = outlines[i];
        const float v = static_cast<float>(i) / kInsetOutlines;
        // Later outlines start wider and more turned and take longer: with 18 outlines, number 9
        // has v = 0.5, starts 1.6 times as wide and arrives after 0.6 of the time.
        const float t =
            (kOutlineFirstShare + kOutlineSpread * static_cast<float>(i) / kInsetOutlines) *
            seconds;
        const float spread = v + kOutlineGrowth;
        if (closingNow) {
            o.width.start(e, e * spread, t);
            o.height.start(g, g * spread, t);
            o.angle.start(0.0f, v, t);
            o.alpha.start(1.0f, 0.0f, t);
        } else {
            o.width.start(spread * e, e, t);
            o.height.start(kOutlineStartHeight * g, g, t);
            o.angle.start(v, 0.0f, t);
            o.alpha.start(0.0f, 1.0f, t);
        }
    }
}

// The flash drawn over the camera's viewport; once faded in or out, hidden if asked.
void InsetWindow::drawFlash(float seconds, bool hideWhenFaded) {
    Renderer& r = renderer();
    r.pushViewport();
    // popViewport brings the previous viewport back, so this change lasts for the flash only.
    r.viewState().viewport = camera.viewport;
    if (hideWhenFaded) {
        drawThenHide(*flash, seconds);
    } else {
        flash->draw(seconds);
    }
    r.popViewport();
}

void InsetWindow::showScene(float seconds) {
    Camera* sceneCamera = scene.currentCamera;
    scene.currentCamera = &camera;
    // Without this the depths left by the main view could hide parts of the window's picture.
    clearDepth();
    // Zero seconds redraws the scene without moving its animation a second time in the frame.
    scene.update(0.0f);
    drawFlash(seconds, true);
    showingTimer -= seconds;
    if (showingTimer <= 0.0f) {
        flash->fadeAlpha(1.0f, 0.0f, closingSeconds);
        flash->glideScaleX(flash->scaleX, 0.0f, closingSeconds);
        flash->glideScaleY(flash->scaleY, kCloseStretchY * flash->scaleY, closingSeconds);
        // Shown again because drawThenHide may have hidden it after its first fade.
        flash->show();
        glideOutlines(closingSeconds, true);
        closing_ = true;
    }
    scene.currentCamera = sceneCamera;
}

void InsetWindow::update(float seconds) {
    if (opening) {
        openingTimer -= seconds;
        // Control goes on to showScene below, so the picture appears in the same frame that ends
        // the opening.
        if (openingTimer <= 0.0f) {
            opening = false;
            flash->fadeAlpha(1.0f, 0.0f, kFlashOutShare * showingSeconds);
        }
    }
    if (closing_) {
        drawFlash(seconds, false);
    } else if (!opening) {
        showScene(seconds);
    }
    drawOutlines(seconds);
}

void InsetWindow::drawOutlines(float seconds) {
    Renderer& r = renderer();
    r.beginLines(kBlendAlphaAdd, 0, 0);
    for (InsetOutline& o : outlines) {
        const float c = std::cos(o.angle.value), s = std::sin(o.angle.value);
        const float hw = o.width.value * 0.5f, hh = o.height.value * 0.5f;
        float corners[4][2];
        static constexpr float kSide[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            const float x = kSide[k][0] * hw, y = kSide[k][1] * hh;
            corners[k][0] = o.centreX + x * c - y * s;
            corners[k][1] = o.centreY + x * s + y * c;
        }
        const float a = o.alpha.value;
        const float colours[2][4] = {{1, 1, 1, a}, {1, 1, 1, a}};
        // The modulo joins the last corner to the first, closing the rectangle.
        for (int k = 0; k < 4; ++k)
            r.drawLine2D(corners[k], corners[(k + 1) % 4], colours);
        // Advanced after drawing, so the first frame shows each glide's starting value.
        for (Glide* g : {&o.width, &o.height, &o.angle, &o.alpha})
            g->advance(seconds);
    }
    r.endBatch();
}
