/*
 * Owns four layers that start hidden and are woken by separate calls: the address with its flash,
 * the scroll, the black. Each call shows its layers and starts a glide or fade, which draw then
 * carries on with the seconds it is given. draw must therefore run every frame, and its order puts
 * the black over the other three.
 */
#include "scenes/final/end_overlays.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "effects/screen_layer.h"
#include "engine/material.h"

namespace {

constexpr uint32_t kLinear = TextureFlags::Linear;
constexpr uint32_t kLinearWithAlpha = TextureFlags::Linear | TextureFlags::Alpha;
constexpr float kAddressLeft = 0.2f, kAddressTop = 0.76666665f;
constexpr float kScrollWidth = 256, kScrollHeight = 512;
constexpr float kScrollX = 0.75f;
constexpr float kFlashSeconds = 1.0f;

Layer2D* hiddenLayer(Layer2D* layer, int32_t blendMode) {
    changeBlendMode(*layer->material, blendMode);
    layer->hide();
    return layer;
}

} // namespace

EndOverlays::EndOverlays() {
    address = hiddenLayer(new Layer2D("Datas\\meshes\\Final\\url.jpg", kLinearWithAlpha, 0, 0),
                          kBlendAlpha);
    address->setMask("Datas\\meshes\\Final\\url.raw");
    address->placeCorner(kAddressLeft, kAddressTop);
    flash = hiddenLayer(new Layer2D("Datas\\meshes\\Final\\urlflash.jpg", kLinear, 0, 0),
                        kBlendAlphaAdd);
    // Copied after placeCorner has set the address's position, so the flash lies on the same spot.
    flash->x = address->x;
    flash->y = address->y;
    scroll = hiddenLayer(
        new Layer2D("Datas\\meshes\\Final\\finalscroll.jpg", kLinear, kScrollWidth, kScrollHeight),
        kBlendAlphaAdd);
    scroll->x = kScrollX;
    black = newBlackLayer();
}

EndOverlays::~EndOverlays() {
    delete address;
    delete flash;
    delete scroll;
    delete black;
}

void EndOverlays::showAddress() {
    address->show();
    address->fadeAlpha(0.0f, 1.0f, kFlashSeconds);
    startFlash(*flash, kFlashSeconds);
}

void EndOverlays::startScroll(float seconds) {
    const float height = scroll->scaleY * scroll->baseHeight; // as displayed
    scroll->show();
    // y is the layer's centre as a share of the screen. A displayed height of 1 glides from 1.5 to
    // -0.5: the top edge starts at 1 and the bottom edge ends at 0.
    scroll->glideY(height / 2 + 1, -height / 2, seconds);
}

void EndOverlays::fadeToBlack(float seconds) {
    black->show();
    black->fadeAlpha(0.0f, 1.0f, seconds);
}

void EndOverlays::draw(float seconds) {
    address->draw(seconds);
    drawThenHide(*flash, seconds);
    scroll->draw(seconds);
    black->draw(seconds);
}
