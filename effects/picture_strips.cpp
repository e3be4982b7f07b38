/*
 * Draws strips of one shared picture along both screen edges in a single material batch.
 * createPictureOverlay() has to run before any draw(), which reads the shared texture, material
 * and quad, and releasePictureOverlay() after the last. The quad's corners and the material's
 * colour are overwritten for each strip just before it is drawn.
 */
#include "effects/picture_strips.h"

#include "data/texture.h"
#include "effects/layer2d.h"
#include "effects/overlay_picture.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"

namespace {

constexpr uint32_t kStripTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr float kOverlayDepth = 2.1f;
constexpr float kInvisibleLevel = 0.01f;

OverlayPicture picture;

} // namespace

void createPictureOverlay() { picture.create("Datas\\2d\\GPic1.jpg", kStripTextureFlags); }
void releasePictureOverlay() { picture.release(); }

PictureStrips::PictureStrips(int count) : strips(count) {
    for (int i = 0; i < count; ++i) {
        const float a = showRandUnit();
        const float b = showRandUnit();
        const float c = showRandUnit();
        const float d = showRandUnit();
        // The four draws land in a different field order: the third is the position, the second a
        // speed from -2 to 2, the first the size and the fourth the alpha, both 0.3 to 1. Odd
        // indices go left.
        strips[i] = {c, b * 4.0f - 2.0f, a * 0.7f + 0.3f, d * 0.7f + 0.3f, i & 1};
    }
}

void PictureStrips::fadeLevel(float from, float to, float seconds) {
    level.start(from, to, seconds);
}

void PictureStrips::draw(float seconds) {
    level.advance(seconds);
    // The level has already advanced, so a fade-in gets past this test by itself; the strips stand
    // still meanwhile.
    if (level.value < kInvisibleLevel) return;

    const float baseWidth = static_cast<float>(picture.texture->width) / kVirtualScreenWidth;
    const float baseHeight = static_cast<float>(picture.texture->height) / kVirtualScreenHeight;
    Material& material = *picture.material;
    ScreenQuad& quad = *picture.quad;
    Renderer& r = renderer();
    r.beginMaterial(material, 0, 0);
    for (PictureStrip& strip : strips) {
        const float hw = baseWidth * strip.size * 0.5f;
        const float hh = baseHeight * strip.size * 0.5f;
        // a strip that leaves at one end comes back at the other (the margin is the half width)
        strip.position += strip.speed * seconds;
        if (strip.speed > 0.0f && strip.position > 1.0f + hw) {
            strip.position = -hw;
        } else if (strip.speed < 0.0f && strip.position < -hw) {
            strip.position = 1.0f + hw;
        }
        // corner 0 on the screen edge: the right strips show the picture mirrored
        const float edge = strip.leftSide ? 0.0f : 1.0f;
        // With hw = 0.1 a left strip spans 0 to 0.2 and a right one runs from 1 back to 0.8, which
        // mirrors the picture.
        const float inner = strip.leftSide ? 2.0f * hw : 1.0f - 2.0f * hw;
        quad.setPosition(0, edge, strip.position - hh, kOverlayDepth);
        quad.setPosition(1, inner, strip.position - hh, kOverlayDepth);
        quad.setPosition(2, inner, strip.position + hh, kOverlayDepth);
        quad.setPosition(3, edge, strip.position + hh, kOverlayDepth);
        material.colour = {1.0f, 1.0f, 1.0f, level.value * strip.alpha};
        r.drawQuad(quad);
    }
    r.endBatch();
}
