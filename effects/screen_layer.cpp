/*
 * Builds layers that fill the viewport and starts their flashes; a new layer gets its colour
 * first, then the size and blend mode that coverScreen gives to existing layers too.
 */
#include "effects/screen_layer.h"

#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"

namespace {

constexpr Rgba kBlack{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void coverScreen(Layer2D& layer, int32_t blendMode) {
    layer.setDisplaySize(1.0f);
    changeBlendMode(*layer.material, blendMode);
}

Layer2D* newScreenLayer(Rgba colour, int32_t blendMode) {
    Layer2D* layer = new Layer2D;
    layer->material->colour = colour;
    coverScreen(*layer, blendMode);
    return layer;
}

Layer2D* newBlackLayer() {
    Layer2D* layer = newScreenLayer(kBlack, kBlendAlpha);
    // Hidden at once, so the black does not cover the scene until something such as startFlash
    // shows it.
    layer->hide();
    return layer;
}

void startFlash(Layer2D& layer, float seconds) {
    layer.show();
    layer.fadeAlpha(1.0f, 0.0f, seconds);
}
