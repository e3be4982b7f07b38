/*
 * Builds the black layer and runs its fade as a flash: start it once, then draw it each frame
 * until it hides itself.
 */
#include "effects/black_layer.h"

#include "effects/layer2d.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"

Layer2D* newBlackLayer() {
    Layer2D* layer = new Layer2D;
    layer->material->colour = {0.0f, 0.0f, 0.0f, 1.0f};
    layer->setDisplaySize(1.0f);
    layer->material->setBlendMode(kBlendAlpha);
    // Comes after setBlendMode(), because the renderer files the material by its mode.
    renderer().registerMaterial(*layer->material);
    layer->hide();
    return layer;
}

void startFlash(Layer2D& layer, float seconds) {
    layer.show();
    layer.fadeAlpha(1.0f, 0.0f, seconds);
}

void drawFlash(Layer2D& layer, float seconds) {
    layer.draw(seconds);
    if (!layer.fading()) layer.hide();
}
