/*
 * Covers the screen with one black half-height layer drawn twice, its opacity set per corner and
 * blended in between. The opacity falls faster at the middle line than at the outer edges.
 */
#include "scenes/nebuleuse/opening_fade.h"

#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"
#include "engine/screen_quad.h"

namespace {

constexpr float kTopHalfCentre = 0.25f;
constexpr float kBottomHalfCentre = 0.75f;

// Corners 0 and 1 are the upper ones, 2 and 3 the lower.
void setCornerAlphas(Layer2D& layer, float top, float bottom) {
    layer.quad->colours[0][3] = top;
    layer.quad->colours[1][3] = top;
    layer.quad->colours[2][3] = bottom;
    layer.quad->colours[3][3] = bottom;
}

} // namespace

OpeningFade::OpeningFade(float seconds) : layer(new Layer2D), remaining(seconds), total(seconds) {
    layer->setDisplayWidth(1.0f);
    layer->setDisplayHeight(0.5f);
    layer->quad->setColours(0.0f, 0.0f, 0.0f, 1.0f);
    changeBlendMode(*layer->material, kBlendAlpha);
    layer->material->shading = kShadingGouraud;
}

OpeningFade::~OpeningFade() { delete layer; }

bool OpeningFade::step(float seconds) {
    // At half time r is 0.5: the outer edges are still half black, the middle line only a quarter.
    const float r = remaining / total;
    layer->x = 0.5f;
    layer->y = kTopHalfCentre;
    setCornerAlphas(*layer, r, r * r);
    layer->draw(0.0f);
    layer->y = kBottomHalfCentre;
    setCornerAlphas(*layer, r * r, r);
    layer->draw(0.0f);
    // Counted down after drawing, so the first step is fully black.
    remaining -= seconds;
    return remaining >= 0.0f;
}
