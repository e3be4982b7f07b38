/*
 * Fans one picture out over several layers and draws them in a single batch. The constructor loads
 * layer 0 and clones it, and the glide methods then give each copy its own duration, so the copies
 * drift apart and form the trail. The batch opens on layer 0's material alone, so blend changes
 * should go through setModeAll to keep the materials alike.
 */
#include "effects/layer2d_echo.h"

#include "effects/blend_mode.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"

// At least one copy is required, because layer 0 is created unconditionally.
Layer2DEcho::Layer2DEcho(int copies, const char* fileName, uint32_t textureFlags, float width,
                         float height)
    : layers(new Layer2D*[copies]), count(copies) {
    layers[0] = new Layer2D(fileName, textureFlags, width, height);
    // Set before the cloning loop so that copyFrom passes it on; otherwise the copies would open
    // batches of their own inside drawAll's.
    layers[0]->flags |= kLayerCallerBatches;
    for (int i = 1; i < count; ++i) {
        layers[i] = new Layer2D;
        layers[i]->copyFrom(*layers[0]);
    }
}

Layer2DEcho::~Layer2DEcho() {
    // the copies borrow layer 0's picture: they go first
    for (int i = count - 1; i >= 0; --i)
        delete layers[i];
    delete[] layers;
}

void Layer2DEcho::hideAll() {
    for (int i = 0; i < count; ++i)
        layers[i]->hide();
}

void Layer2DEcho::showAll() {
    for (int i = 0; i < count; ++i)
        layers[i]->show();
}

void Layer2DEcho::setCentreAll(float x, float y) {
    for (int i = 0; i < count; ++i) {
        layers[i]->x = x;
        layers[i]->y = y;
    }
}

void Layer2DEcho::setScaleAll(float s) {
    for (int i = 0; i < count; ++i) {
        layers[i]->scaleX = s;
        layers[i]->scaleY = s;
    }
}

void Layer2DEcho::setScaleXAll(float s) {
    for (int i = 0; i < count; ++i)
        layers[i]->scaleX = s;
}

void Layer2DEcho::setModeAll(int32_t mode) {
    for (int i = 0; i < count; ++i)
        changeBlendMode(*layers[i]->material, mode);
}

float Layer2DEcho::staggered(int i, float spread, float seconds) const {
    // With 4 copies, a spread of 2 and 1 second, the durations are 1, 1.25, 1.5 and 1.75. A spread
    // of 1 keeps the copies together.
    return seconds + static_cast<float>(i) * (spread - 1.0f) * seconds / static_cast<float>(count);
}

void Layer2DEcho::fadeAll(float from, float to, float seconds) {
    const float n = static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // With a gain of 1 and 4 copies, a fade to 1 takes each copy to 0.25.
        layers[i]->fadeAlpha(from * gain / n, to * gain / n, staggered(i, alphaSpread, seconds));
    }
}

void Layer2DEcho::glideXAll(float from, float to, float seconds) {
    for (int i = 0; i < count; ++i)
        layers[i]->glideX(from, to, staggered(i, xSpread, seconds));
}

void Layer2DEcho::glideYAll(float from, float to, float seconds) {
    for (int i = 0; i < count; ++i)
        layers[i]->glideY(from, to, staggered(i, ySpread, seconds));
}

void Layer2DEcho::glideScaleXAll(float from, float to, float seconds) {
    for (int i = 0; i < count; ++i) {
        layers[i]->glideScaleX(from, to, staggered(i, scaleXSpread, seconds));
    }
}

void Layer2DEcho::glideScaleYAll(float from, float to, float seconds) {
    for (int i = 0; i < count; ++i) {
        layers[i]->glideScaleY(from, to, staggered(i, scaleYSpread, seconds));
    }
}

// Stays true until the slowest copy's fade has ended.
bool Layer2DEcho::isFading() const {
    for (int i = 0; i < count; ++i) {
        if (layers[i]->fading()) return true;
    }
    return false;
}

void Layer2DEcho::drawAll(float seconds) {
    Renderer& r = renderer();
    r.beginMaterial(*layers[0]->material, 0, 0);
    for (int i = 0; i < count; ++i)
        layers[i]->draw(seconds);
    r.endBatch();
}
