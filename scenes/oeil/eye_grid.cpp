/*
 * Draws a picture on a grid of points that can be pushed about in space and spring back. Every
 * point has a resting place and a current place: kicks overwrite the current one, bulge moves the
 * resting one, and update closes the gap between them a little each frame. Update projects the
 * points before moving them, so a kick is seen at full strength in the first frame after it.
 * Fading takes its speed from bulge but starts only once the public fading flag is set.
 */
#include "scenes/oeil/eye_grid.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "effects/screen_point.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPicture = "Datas\\meshes\\oeil\\fakeoeil.jpg";
constexpr uint32_t kPictureFlags = TextureFlags::Repeat | TextureFlags::Linear;
constexpr float kCells = kEyeGridSide - 1;
constexpr float kRestDepth = 100.0f;
constexpr float kMiddle = 15.5f;
// The distance from the middle to a corner cell: √(15.5² + 15.5²).
const float kCornerDistance = std::sqrt(480.5f);
constexpr float kBulgeDepth = 700.0f, kBulgeLift = 90.0f;

} // namespace

EyeGrid::EyeGrid() : quad(nullptr, 0), material(new Material("Mat")), texture(nullptr) {
    camera.name = "tmp";
    basePath.clear();
    texture = loadJpegTexture(kPicture, kPictureFlags);
    texture->addReference();
    material->setTexture1(texture);
    material->shading = kShadingGouraud;
    changeBlendMode(*material, kBlendAlpha);
    points.reserve(kEyeGridSide * kEyeGridSide);
    for (int i = 0; i < kEyeGridSide; ++i) {
        for (int j = 0; j < kEyeGridSide; ++j) {
            const float x = static_cast<float>(j) / kCells, y = static_cast<float>(i) / kCells;
            // Unprojecting the screen position at the rest depth makes the undisturbed grid cover
            // the screen exactly, whatever the camera's projection.
            const Vec3 p = camera.screenToWorld(x, y, kRestDepth);
            points.push_back({p, p, x, y, kRestDepth, 1.0f, x, y});
        }
    }
}

EyeGrid::~EyeGrid() {
    // The reference taken in the constructor keeps the texture alive until the material is gone.
    delete material;
    textureCache().release(texture);
}

void EyeGrid::update(float seconds) {
    const float homeShare = 1.0f / divisor;
    ScreenPoint seen;
    for (GridPoint& p : points) {
        // a point too close keeps where it was on the screen
        if (projectToScreen(camera, p.current, seen)) {
            p.screenX = seen.x;
            p.screenY = seen.y;
            p.depth = seen.depth;
        }
        // The share is per frame and ignores the elapsed time. With divisor 8 an offset of 80
        // becomes 70, then 61.25; with 16 it would first become 75.
        p.current = p.current + (p.target - p.current) * homeShare;
    }
    if (fading) {
        alpha = std::max(0.0f, alpha + seconds * alphaSpeed);
        // The fourth power makes the linear fade drop quickly: at alpha 0.5 the factor is already
        // 0.0625.
        const float a2 = alpha * alpha, a4 = a2 * a2;
        // a grid that never bulged has no depth range: it fades evenly
        const float range = highest - lowest;
        const float scale = range > 0.0f ? 1.0f / range : 0.0f;
        for (GridPoint& p : points) {
            // Points with the lowest z, the middle of the bulge, turn transparent first. The range
            // comes from the resting places, but current.z may still lie outside it while a point
            // travels, hence the clamp. At far = 0.25 and alpha = 0.5 a point gets 0.5 × 0.0625 =
            // 0.03125.
            const float far =
                range > 0.0f ? std::clamp((p.current.z - lowest) * scale, 0.0f, 1.0f) : 1.0f;
            p.alpha = std::sqrt(far) * a4;
        }
    }

    Renderer& r = renderer();
    r.beginMaterial(*material, 0, 0);
    for (int i = 0; i < kEyeGridSide - 1; ++i) {
        for (int j = 0; j < kEyeGridSide - 1; ++j) {
            // The corners run round the cell, not row by row, so that the quad doesn't cross
            // itself.
            const GridPoint* corners[4] = {&at(i, j), &at(i, j + 1), &at(i + 1, j + 1),
                                           &at(i + 1, j)};
            for (int c = 0; c < 4; ++c) {
                const GridPoint& p = *corners[c];
                quad.setPosition(c, p.screenX, p.screenY, p.depth);
                quad.setTextureCoordinates(c, 0, p.s, p.t);
                quad.colours[c][3] = p.alpha;
            }
            r.drawQuad(quad);
        }
    }
    r.endBatch();
}

// Early phases throw the first row or column hardest in the positive direction, later ones the
// last row or column in the negative direction. At phase 0, row 0 has e = 1 and wave = 50, so it
// moves by 50; row 15 has e = 0.25 and wave ≈ 30.4, so it moves by about 7.6.
void EyeGrid::lineKick(float phase, bool columns) {
    for (int i = 0; i < kEyeGridSide; ++i) {
        for (int j = 0; j < kEyeGridSide; ++j) {
            const float fi = static_cast<float>(i);
            const float edge = static_cast<float>(columns ? j : i) / kCells;
            const float wave = std::sin(phase + 0.3f * fi) * 20.0f + 50.0f;
            float e, f;
            if (phase <= 1.5f) {
                e = (1.0f - edge) * (1.0f - edge);
                f = wave * e;
            } else {
                e = edge * edge;
                f = -wave * e;
            }
            const float g = e * std::cos(0.4f * fi - phase) * 10.0f;
            GridPoint& p = at(i, j);
            // Starting from target, not current, makes a new kick replace what is left of the
            // previous one instead of adding to it.
            p.current = p.target + (columns ? Vec3{f, 0.0f, g} : Vec3{0.0f, f, g});
        }
    }
}

void EyeGrid::rowsKick(float phase) { lineKick(phase, false); }
void EyeGrid::columnsKick(float phase) { lineKick(phase, true); }

void EyeGrid::ripple(float phase) {
    const float reach = kCornerDistance * 0.8f;
    for (int i = 0; i < kEyeGridSide; ++i) {
        for (int j = 0; j < kEyeGridSide; ++j) {
            const float r =
                std::hypot(static_cast<float>(j) - kMiddle, static_cast<float>(i) - kMiddle);
            // Beyond the reach of about 17.5 cells l is 0, and those points jump straight to rest.
            // Halfway there l is 0.5, giving up to 12.5 in y and 45 in z.
            const float l = std::max(0.0f, 1.0f - r / reach);
            GridPoint& p = at(i, j);
            p.current =
                p.target +
                Vec3{0.0f, std::cos(0.3f * static_cast<float>(j) + phase) * l * 25.0f, 90.0f * l};
        }
    }
}

void EyeGrid::bulge(float seconds) {
    for (int i = 0; i < kEyeGridSide; ++i) {
        for (int j = 0; j < kEyeGridSide; ++j) {
            const float r =
                std::hypot(static_cast<float>(j) - kMiddle, static_cast<float>(i) - kMiddle);
            const float l = 1.0f - r / kCornerDistance;
            GridPoint& p = at(i, j);
            // Near the middle l is close to 1 and z drops by about 610; at point (0, 0) l is 0 and
            // z rises by 90. Only the target changes, so update carries the points there
            // gradually. A second call would add to the first.
            p.target.z -= l * l * kBulgeDepth - kBulgeLift;
            lowest = std::min(lowest, p.target.z);
            highest = std::max(highest, p.target.z);
        }
    }
    divisor = 16.0f;
    // The seconds must be above zero. For 2 seconds the speed is -0.5, taking alpha from 1 to 0 in
    // that time.
    alphaSpeed = -1.0f / seconds;
}
