/*
 * Builds text layers that add their light to the picture, and moves them by glides and fades given
 * to each layer. The crawling lines restart themselves whenever their glide has ended, the strip
 * and the title wait hidden until they are started, and the vertical word and its echo begin their
 * single glide in the constructor. Time reaches a layer only through its draw call, so a text that
 * is not drawn does not move.
 */
#include "scenes/couple/couple_texts.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"
#include "engine/random.h"

namespace {

constexpr uint32_t kLinearFlags = TextureFlags::Linear;
constexpr uint32_t kMipmappedFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr float kCrawlScale = 3.0f;
constexpr float kSubY = 0.35f;
constexpr float kNihilStartY = 0.6f;
constexpr float kNihilY = 0.65f;
constexpr float kCrawlSeconds = 4.0f; // plus up to
constexpr float kCrawlSpread = 3.0f;  // seconds more, at random
constexpr float kStripSeconds = 5.0f;
constexpr float kReviveSeconds = 15.0f;
constexpr float kReviveFrom = 0.7f; // of its displayed height
constexpr float kEchoScale = 1.5f;
constexpr float kEchoAlpha = 0.3f;
constexpr float kEchoPlace = 0.6f; // of its displayed size
constexpr float kEchoEnd = -0.1f;
constexpr float kAgainY[2] = {0.6f, 0.5f};
constexpr float kAgainScale[2] = {0.5f, 3.0f};

// The size on screen follows the current scale, so it has to be read after the scale is set.
float shownWidth(const Layer2D& layer) { return layer.scaleX * layer.baseWidth; }
float shownHeight(const Layer2D& layer) { return layer.scaleY * layer.baseHeight; }

Layer2D* added(const char* file, uint32_t flags, float width, float height) {
    Layer2D* layer = new Layer2D(file, flags, width, height);
    changeBlendMode(*layer->material, kBlendAlphaAdd);
    return layer;
}

// The glide flag doubles as the sign that a line is still under way. No glide is set in the
// constructor, so the first drawCrawls starts both lines.
bool crawling(const Layer2D& layer) { return (layer.flags & kLayerGlidingX) != 0; }

} // namespace

CoupleTexts::CoupleTexts() {
    sub = added("Datas\\Meshes\\Couple\\sub.jpg", kLinearFlags, 512, 32);
    sub->y = kSubY;
    sub->scaleX = sub->scaleY = kCrawlScale;
    nihil = added("Datas\\Meshes\\Couple\\Nihil.jpg", kLinearFlags, 512, 32);
    nihil->y = kNihilStartY;
    nihil->scaleX = nihil->scaleY = kCrawlScale;
    corres = added("Datas\\Meshes\\Couple\\corres.jpg", kLinearFlags, 32, 512);
    corres->x = 0.25f;
    corres->hide();
    revive = added("Datas\\Meshes\\Couple\\revive.jpg", kLinearFlags, 64, 512);
    revive->placeCorner(0.0f, 0.0f);
    revive->glideY(kReviveFrom * shownHeight(*revive), 0.0f, kReviveSeconds);
    reviveEcho = new Layer2D;
    // The copy comes first and the echo's own scale, alpha and glide replace what it brought.
    reviveEcho->copyFrom(*revive);
    reviveEcho->scaleX = reviveEcho->scaleY = kEchoScale;
    reviveEcho->alpha = kEchoAlpha;
    // The echo's place is a share of its own enlarged size, hence the scale set before this.
    reviveEcho->x = kEchoPlace * shownWidth(*reviveEcho);
    reviveEcho->y = kEchoPlace * shownHeight(*reviveEcho);
    // Both glides last 15 seconds, but the echo's distance is taken from its own height and ends
    // slightly above the top, so the two move at different speeds.
    reviveEcho->glideY(kReviveFrom * shownHeight(*reviveEcho), kEchoEnd, kReviveSeconds);
    again = added("Datas\\Meshes\\Couple\\Again.jpg", kMipmappedFlags, 0, 0);
    again->hide();
}

CoupleTexts::~CoupleTexts() {
    delete again;
    delete reviveEcho; // before the layer whose picture it borrows
    delete revive;
    delete corres;
    delete nihil;
    delete sub;
}

void CoupleTexts::startStrip() {
    const float h = shownHeight(*corres);
    // The strip starts with its upper edge at the bottom of the screen and ends with its lower
    // edge at the top, so it neither pops in nor is cut off.
    corres->glideY(h / 2 + 1, -h / 2, kStripSeconds);
    corres->show();
}

void CoupleTexts::drawCrawls(float seconds) {
    if (!crawling(*sub)) {
        const float w = shownWidth(*sub);
        sub->y = kSubY;
        // x is the line's centre in screen widths. A line two screens wide goes from 2 to -1,
        // fully outside at both ends. The random part makes a crawl last 4 to 7 seconds, so the
        // two lines do not keep meeting at the same place.
        sub->glideX(w / 2 + 1, -w / 2, kCrawlSeconds + kCrawlSpread * showRandUnit());
    }
    if (!crawling(*nihil)) {
        const float w = shownWidth(*nihil);
        nihil->y = kNihilY;
        nihil->glideX(-w / 2, w / 2 + 1, kCrawlSeconds + kCrawlSpread * showRandUnit());
    }
    sub->draw(seconds);
    nihil->draw(seconds);
}

// The glide flag tells drawThenHide what to wait for: the strip is hidden when its vertical glide
// is over.
void CoupleTexts::drawStrip(float seconds) { drawThenHide(*corres, seconds, kLayerGlidingY); }

void CoupleTexts::drawRevive(float seconds) {
    revive->draw(seconds);
    reviveEcho->draw(seconds);
}

void CoupleTexts::startAgain() {
    again->show();
    // Rise and fade-in take the first 3.28 seconds, while the growth from 0.5 to 3 runs through
    // all 6.56.
    again->glideY(kAgainY[0], kAgainY[1], kAgainSeconds / 2);
    again->fadeAlpha(0.0f, 1.0f, kAgainSeconds / 2);
    again->glideScale(kAgainScale[0], kAgainScale[1], kAgainSeconds);
    againTimer = kAgainSeconds / 2;
    // Cleared so that a title started again in the middle of its fade-out fades in afresh.
    againFadingOut = false;
}

void CoupleTexts::drawAgain(float seconds) {
    again->draw(seconds);
    // While the title is hidden its timer stands still.
    if (again->hidden()) return;
    againTimer -= seconds;
    // The flag lets the fade-out start only once, although the timer stays negative. Started by
    // the cue at 13.184, the title begins to fade at about 16.46 and is gone by about 19.74.
    if (againTimer < 0 && !againFadingOut) {
        again->fadeAlpha(1.0f, 0.0f, kAgainSeconds / 2);
        againFadingOut = true;
    }
    // a fade-in that ends a frame before the timer does leaves the title up until it fades out
    if (againFadingOut && !again->fading()) again->hide();
}
