/*
 * Covers the screen with a grid of quads that carry two sets of texture coordinates: a fixed one
 * for the background and one recomputed from the camera for the tunnel. update advances the scroll
 * and the fade timer, prepares the camera, and then lets mapTunnel refill the grid that drawGrid
 * reads, so that order matters. Once a fade has run out, update returns before the camera and grid
 * work.
 */
#include "scenes/cils/tunnel_backdrop.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"

#include <cmath>

namespace {

constexpr uint32_t kBackgroundFlags = TextureFlags::Linear;
// Repeat is needed because the tunnel's t2 follows depth and an ever-falling scroll, and so leaves
// the range 0 to 1.
constexpr uint32_t kTunnelFlags =
    TextureFlags::Repeat | TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr int kCells = kTunnelGridSide - 1;
// This is 1 / kCells, with 40 cells between 41 entries. It has to change with kTunnelGridSide, or
// the rays of mapTunnel no longer pass through the screen points where the constructor put the
// entries.
constexpr float kGridStep = 0.025f;
constexpr float kRayDepth = 100.0f;
constexpr float kRadiusSquared = 640000.0f; // the tunnel's radius is 800
constexpr float kScrollPerSecond = 0.2f;
constexpr float kLengthScale = 0.00015f;
constexpr float kQuadDepth = 2.1f;
// A ray straight down the axis never meets the wall: it is taken as one a hair off the axis,
// which meets the wall far away, where the tunnel's far end is.
constexpr float kLeastSpread = 1e-8f;

} // namespace

TunnelBackdrop::TunnelBackdrop(const char* backgroundPicture, const char* tunnelPicture) {
    basePath.clear();
    background = loadJpegTexture(backgroundPicture, kBackgroundFlags);
    // The reference taken here, like the tunnel's below, is given back by the destructor through
    // the texture cache.
    background->addReference();
    tunnel = loadJpegTexture(tunnelPicture, kTunnelFlags);
    tunnel->addReference();
    material = new Material("partMat");
    material->setTexture1(background);
    material->setTexture2(tunnel);
    material->setTexture2Mode(kBlendMultiply);
    material->shading = kShadingUnlit;
    renderer().registerMaterial(*material);
    quad = new ScreenQuad(material, 0);
    camera.name = "ploum";
    grid.resize(kTunnelGridSide * kTunnelGridSide);
    for (int i = 0; i < kTunnelGridSide; ++i)
        for (int j = 0; j < kTunnelGridSide; ++j) {
            const float x = static_cast<float>(j) / kCells, y = static_cast<float>(i) / kCells;
            // The background's coordinates equal the screen fractions, so the picture spans the
            // screen exactly once; the last pair is filled in by mapTunnel before the first draw.
            grid[i * kTunnelGridSide + j] = {x, y, x, y, 0.0f, 0.0f};
        }
}

TunnelBackdrop::~TunnelBackdrop() {
    // The quad was built on the material and the material refers to both textures, so they go in
    // that order, users first.
    delete quad;
    delete material;
    textureCache().release(tunnel);
    textureCache().release(background);
}

void TunnelBackdrop::startFade(float seconds) {
    fading = true;
    // fadeDuration keeps the full length while fadeTimer runs down, so their ratio is the
    // brightness left.
    fadeDuration = fadeTimer = seconds;
}

void TunnelBackdrop::update(float seconds) {
    scroll -= seconds * kScrollPerSecond;
    fadeTimer -= seconds;
    // The timer also falls when no fade is running, so a negative value counts only with fading
    // set; startFade overwrites it.
    if (fading && fadeTimer < 0.0f) return;
    camera.prepareView();
    if (fading) {
        // Half a second into a two-second fade the timer is 1.5 and the level 0.75.
        const float level = fadeTimer / fadeDuration;
        material->colour = {level, level, level, 1.0f};
    }
    mapTunnel();
    drawGrid();
}

// Where each grid entry's ray from the eye meets the cylinder around the z axis.
void TunnelBackdrop::mapTunnel() {
    const Vec3 c = camera.eye;
    const float a = c.y * c.y + c.x * c.x - kRadiusSquared;
    for (int i = 0; i < kTunnelGridSide; ++i)
        for (int j = 0; j < kTunnelGridSide; ++j) {
            const Vec3 d = camera.screenToWorld(static_cast<float>(j) * kGridStep,
                                                static_cast<float>(i) * kGridStep, kRayDepth) -
                           c;
            // The squared spread across the axis is divided by below. The floor grows with the
            // ray's own squared length, so it means the same small angle for a ray of any length
            // and keeps the divisor above zero.
            const float o = std::fmax(d.x * d.x + d.y * d.y, kLeastSpread * dot(d, d));
            const float v = d.y * c.y + c.x * d.x;
            const float w = std::fmax(v * v - 4.0f * a * o, 0.0f);
            const float t = (std::sqrt(w) - v) / (2.0f * o);
            const Vec3 hit = c + d * t;
            TunnelGridEntry& e = grid[i * kTunnelGridSide + j];
            // Taking the absolute angle mirrors the texture: +90 and -90 degrees both give 0.5.
            // atan2 jumps from π to -π on the negative x side, but both become 1 here, so no cell
            // there squeezes a whole texture into its width.
            e.s2 = std::fabs(std::atan2(hit.y, hit.x)) / kPi;
            // One repeat of the texture covers about 6667 units of depth, and the scroll shifts it
            // by one repeat every five seconds.
            e.t2 = hit.z * kLengthScale + scroll;
        }
}

void TunnelBackdrop::drawGrid() {
    // The corners go round the cell, not row by row. Neighbouring cells read the same grid entries
    // along their common edge, so they meet without gaps in position or texture.
    static constexpr int kCornerRow[4] = {0, 0, 1, 1};
    static constexpr int kCornerColumn[4] = {0, 1, 1, 0};
    Renderer& r = renderer();
    r.beginMaterial(*material, 0, 0);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            for (int k = 0; k < 4; ++k) {
                const TunnelGridEntry& e =
                    grid[(i + kCornerRow[k]) * kTunnelGridSide + j + kCornerColumn[k]];
                // One quad object is refilled for each of the 1600 cells, so all four corners must
                // be set before it is drawn.
                quad->setPosition(k, e.x, e.y, kQuadDepth);
                quad->setTextureCoordinates(k, 0, e.s1, e.t1);
                quad->setTextureCoordinates(k, 1, e.s2, e.t2);
            }
            r.drawQuad(*quad);
        }
    r.endBatch();
}
