/*
 * Slides and fades captions held in numbered slots. show and hide start a fade and a glide on a
 * slot's layer; update then draws the slots in the given order and hides those that have faded
 * out. Each slot in the order must be loaded before the first update, as its layer is null until
 * then.
 */
#include "scenes/plans/caption_set.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"

#include <utility>

namespace {

constexpr uint32_t kMaskedPicture = TextureFlags::Linear | TextureFlags::Alpha; // for the mask

} // namespace

// captions is declared before order, so its size is read before the vector is moved from.
CaptionSet::CaptionSet(std::vector<int> drawingOrder)
    : captions(drawingOrder.size()), order(std::move(drawingOrder)) {}

CaptionSet::~CaptionSet() {
    for (Caption& c : captions)
        delete c.layer;
}

void CaptionSet::load(int slot, const char* picture, const char* mask) {
    Layer2D* layer = new Layer2D(picture, kMaskedPicture, 0, 0);
    captions[static_cast<size_t>(slot)].layer = layer;
    layer->setMask(mask);
    changeBlendMode(*layer->material, kBlendAlpha);
    layer->hide();
}

void CaptionSet::show(int slot, float offset, float seconds) {
    Caption& c = captions[static_cast<size_t>(slot)];
    Layer2D& l = *c.layer;
    l.fadeAlpha(0.0f, 1.0f, seconds);
    // The glide ends at the layer's present x, so the caller must have placed it.
    l.glideX(l.x + offset, l.x, seconds);
    l.show();
    // Cancels an earlier hide.
    c.hideWhenFaded = false;
}

void CaptionSet::hide(int slot, float offset, float seconds) {
    Caption& c = captions[static_cast<size_t>(slot)];
    Layer2D& l = *c.layer;
    l.fadeAlpha(1.0f, 0.0f, seconds);
    l.glideX(l.x, l.x + offset, seconds);
    c.hideWhenFaded = true;
}

void CaptionSet::update(float seconds) {
    for (int slot : order) {
        Caption& c = captions[static_cast<size_t>(slot)];
        if (c.hideWhenFaded) {
            drawThenHide(*c.layer, seconds);
        } else {
            c.layer->draw(seconds);
        }
    }
}
