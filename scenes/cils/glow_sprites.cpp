/*
 * Pulses a set of additive glow layers that share one picture. A restart places them at random and
 * begins their fade-in and scale glide; the updates then draw them and, guided by fadingIn, take
 * each from fade-in through fade-out to hidden.
 */
#include "scenes/cils/glow_sprites.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"
#include "engine/random.h"

namespace {

constexpr uint32_t kPictureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr float kScaleSeconds = 3.0f;
constexpr float kFadeOutSeconds = 1.0f;

} // namespace

GlowSprites::GlowSprites(const char* picture) {
    layers[0] = new Layer2D(picture, kPictureFlags, 0, 0);
    changeBlendMode(*layers[0]->material, kBlendAlphaAdd);
    layers[0]->hide();
    for (int i = 1; i < kGlowSpriteCount; ++i) {
        layers[i] = new Layer2D;
        layers[i]->copyFrom(*layers[0]);
        layers[i]->hide();
    }
}

GlowSprites::~GlowSprites() {
    // the copies borrow the first layer's picture: they go first
    for (int i = kGlowSpriteCount - 1; i >= 0; --i)
        delete layers[i];
}

void GlowSprites::restart() {
    for (int i = 0; i < kGlowSpriteCount; ++i) {
        Layer2D& glow = *layers[i];
        glow.x = showRandUnit();
        glow.y = showRandUnit();
        glow.fadeAlpha(0.0f, 1.0f, 1.0f + showRandUnit());
        // Drawn in its own statement so that it comes before the target's draw: the evaluation
        // order of a call's arguments is not fixed.
        const float from = showRandUnit();
        // Draws of 0.8 and 0.25 glide the scale from 0.8 to 0.5, so this glow shrinks.
        glow.glideScale(from, 2.0f * showRandUnit(), kScaleSeconds);
        glow.show();
        fadingIn[i] = true;
    }
}

void GlowSprites::update(float seconds) {
    for (int i = 0; i < kGlowSpriteCount; ++i) {
        Layer2D& glow = *layers[i];
        glow.draw(seconds);
        if (glow.fading()) continue;
        if (fadingIn[i]) {
            fadingIn[i] = false;
            glow.fadeAlpha(1.0f, 0.0f, kFadeOutSeconds);
        } else {
            glow.hide();
        }
    }
}
