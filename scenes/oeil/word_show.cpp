/*
 * Animates words and titles made of stacked copies of a picture. The step methods don't draw: they
 * set fades, glides and spreads on the layers, and update, called once a frame, draws them with
 * the time passed. Left and top words each walk their own list with an index that stays on the
 * word last brought in. The titles go through numbered steps that build on what earlier steps
 * left, so these must be called in ascending order.
 */
#include "scenes/oeil/word_show.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "effects/layer2d_echo.h"
#include "engine/material.h"
#include "engine/random.h"

#include <string>

namespace {

const std::string kDir = "Datas\\meshes\\Oeil\\";
constexpr uint32_t kTitleFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kPictureFlags = TextureFlags::Linear;
constexpr int kTitleCopies = 5;
constexpr int kWordCopies = 8;
constexpr float kWordScale = 2.0f;
constexpr float kWordSpread = 1.3f;
// 3 and 8 share no factor, so from 0 the index goes 3, 6, 1, 4, 7, 2, 5 and back to 0. A stride of
// 2 or 4 would leave words out.
constexpr int kWordStride = 3; // visits all eight words before one comes back

// Where the words come to rest: left words low on the left, top words high on the right.
constexpr float kLeftRestX = 0.2f, kLeftRestY = 0.8645833f;
constexpr float kTopRestX = 0.875f, kTopRestY = 0.2f;
constexpr float kWordFadeSeconds = 0.1f, kWordGlideSeconds = 0.15f;

constexpr float kTextAlpha = 0.7f;
constexpr float kTextPictureSize = 512.0f;

// The stack comes back hidden and blended by addition; the caller owns it and has to delete it.
Layer2DEcho* echo(const std::string& file, int copies, uint32_t flags) {
    auto* e = new Layer2DEcho(copies, (kDir + file + ".jpg").c_str(), flags, 0, 0);
    e->hideAll();
    e->setModeAll(kBlendAlphaAdd);
    return e;
}

// Layer 0 stands for the whole stack, and the result follows the scale that layer has at the time
// of the call.
float displayedWidth(const Layer2DEcho& e) { return e.layers[0]->scaleX * e.layers[0]->baseWidth; }
float displayedHeight(const Layer2DEcho& e) {
    return e.layers[0]->scaleY * e.layers[0]->baseHeight;
}

} // namespace

WordShow::WordShow()
    : revive(echo("revive", kTitleCopies, kTitleFlags)),
      trash(echo("ZUMAROtrash", kTitleCopies, kTitleFlags)),
      text(new Layer2D((kDir + "Text.jpg").c_str(), kPictureFlags, kTextPictureSize,
                       kTextPictureSize)) {
    for (int i = 0; i < kOeilWords; ++i) {
        Layer2DEcho& top = *(topWords[i] = echo(kOeilTopWords[i], kWordCopies, kPictureFlags));
        // The copies spread along the axis the word travels: y for top words, x for left ones.
        top.ySpread = kWordSpread;
        top.setCentreAll(0.5f, -displayedHeight(top) / 2);
        top.setScaleAll(kWordScale);
    }
    for (int i = 0; i < kOeilWords; ++i) {
        Layer2DEcho& left = *(leftWords[i] = echo(kOeilLeftWords[i], kWordCopies, kPictureFlags));
        left.xSpread = kWordSpread;
        left.setCentreAll(-displayedWidth(left) / 2, 0.5f);
        left.setScaleAll(kWordScale);
    }
    changeBlendMode(*text->material, kBlendAlphaAdd);
    text->setDisplayHeight(1.0f);
    // The same level textFade ends on, so a finished fade leaves the text as bright as it began
    // here.
    text->alpha = kTextAlpha;
    dots[0] = new Layer2D((kDir + "Rond.jpg").c_str(), kPictureFlags, 0, 0);
    changeBlendMode(*dots[0]->material, kBlendAlphaAdd);
    dots[0]->hide();
    // Dot 0 is finished first, since the others are made from it.
    for (int i = 1; i < kOeilDots; ++i) {
        dots[i] = new Layer2D;
        dots[i]->copyFrom(*dots[0]);
    }
}

WordShow::~WordShow() {
    // the dots borrow the first dot's picture: they go first
    for (int i = kOeilDots - 1; i >= 0; --i)
        delete dots[i];
    delete text;
    for (Layer2DEcho* e : leftWords)
        delete e;
    for (Layer2DEcho* e : topWords)
        delete e;
    delete trash;
    delete revive;
}

// The fade takes 0.1 s and the glide 0.15 s, so both are over before the next step even in the
// fastest run of cues, 0.23 s apart. The first call sends out word 0, which hasn't been shown yet,
// so the first word to appear is index 3.
void WordShow::leftStep() {
    Layer2DEcho& out = *leftWords[leftIndex];
    out.fadeAll(1.0f, 0.0f, kWordFadeSeconds);
    // A centre at minus half the width puts the word's right edge on the screen's left edge.
    out.glideXAll(out.layers[0]->x, -displayedWidth(out) / 2, kWordGlideSeconds);
    leftIndex = (leftIndex + kWordStride) % kOeilWords;

    Layer2DEcho& in = *leftWords[leftIndex];
    const float w = displayedWidth(in);
    in.setCentreAll(w / 2, kLeftRestY);
    in.fadeAll(0.0f, 1.0f, kWordFadeSeconds);
    in.glideXAll(-w / 2, kLeftRestX, kWordGlideSeconds);
    in.showAll();
    // the dots shoot out along the word's line
    for (Layer2D* dot : dots) {
        dot->x = 0.0f;
        // Each dot takes three random numbers in this order: height (about 0.815 to 0.915), end
        // point (0.4 to 0.95) and glide time (0.25 to 0.35 s). The fade lasts 0.3 s, so a dot with
        // a slower glide is gone before it arrives.
        dot->y = kLeftRestY - 0.05f + showRandUnit() * 0.1f;
        dot->fadeAlpha(1.0f, 0.0f, 0.3f);
        const float to = 0.4f + showRandUnit() * 0.55f;
        dot->glideX(-w / 2, to, 0.25f + showRandUnit() * 0.1f);
        dot->show();
    }
}

// Works as leftStep does, but along y and without dots, so it takes nothing from the random
// generator.
void WordShow::topStep() {
    Layer2DEcho& out = *topWords[topIndex];
    out.fadeAll(1.0f, 0.0f, kWordFadeSeconds);
    out.glideYAll(out.layers[0]->y, -displayedHeight(out) / 2, kWordGlideSeconds);
    topIndex = (topIndex + kWordStride) % kOeilWords;

    Layer2DEcho& in = *topWords[topIndex];
    const float h = displayedHeight(in);
    in.setCentreAll(kTopRestX, h / 2);
    in.fadeAll(0.0f, 1.0f, kWordFadeSeconds);
    in.glideYAll(-h / 2, kTopRestY, kWordGlideSeconds);
    in.showAll();
}

// Step 1 is the one that shows the stack; without it the later steps animate a hidden title. Step
// 2 lasts 0.45 s, just the gap between its cue at 7.77 s and that of step 3 at 8.22 s. Other step
// numbers do nothing.
void WordShow::reviveStep(int step) {
    Layer2DEcho& e = *revive;
    switch (step) {
    case 1: {
        const float d = 1.4f;
        e.showAll();
        e.scaleXSpread = 3.5f;
        e.setCentreAll(0.5f, 0.5f);
        e.setScaleAll(0.5f);
        e.glideScaleXAll(10.0f, 2.0f, d);
        e.fadeAll(0.0f, 1.0f, d);
        break;
    }
    case 2: {
        const float d = 0.45f;
        e.scaleYSpread = 3.5f;
        e.setScaleXAll(1.0f);
        e.glideScaleYAll(2.0f, 5.0f, d);
        break;
    }
    case 3: {
        const float d = 0.8f;
        e.scaleXSpread = e.scaleYSpread = 2.0f;
        e.fadeAll(0.0f, 1.0f, d / 2);
        e.glideScaleXAll(2.0f, 1.0f, d);
        e.glideScaleYAll(0.5f, 1.0f, d);
        break;
    }
    case 4: {
        const float d = 0.4f;
        e.fadeAll(1.0f, 0.0f, d);
        e.glideScaleXAll(1.0f, 4.0f, d);
        e.glideScaleYAll(1.0f, 0.2f, d);
        // Lets update hide the title once this fade is over. Set any sooner, it would hide a title
        // in full view, as step 3's fade-in ends after 0.4 s and leaves nothing fading until step
        // 4.
        reviveDone = true;
        break;
    }
    default:
        break;
    }
}

// The cues of steps 1 to 4 are 0.4 s apart, so each throw ends as the next step begins. Step 4
// likewise runs for 1 s, up to the cue of step 5.
void WordShow::trashStep(int step) {
    // steps 1 to 3 throw the title to a new place, stretched along one axis, in 0.4 s
    struct Throw {
        float x, y, scaleX;
        bool stretchUp;
    };
    constexpr Throw kThrows[] = {
        {0.75f, 0.2f, 0.5f, true}, {0.15f, 0.75f, 1.0f, true}, {0.25f, 0.25f, 0.7f, false}};
    constexpr float kThrowSeconds = 0.4f;
    Layer2DEcho& e = *trash;
    switch (step) {
    case 1:
    case 2:
    case 3: {
        const Throw& t = kThrows[step - 1];
        if (step == 1) {
            // Steps 2 and 3 rely on this: they neither show the stack nor set its spread.
            e.showAll();
            e.scaleXSpread = e.scaleYSpread = 2.5f;
        }
        e.setCentreAll(t.x, t.y);
        e.setScaleXAll(t.scaleX);
        if (t.stretchUp) {
            e.glideScaleYAll(0.4f, 3.0f, kThrowSeconds);
        } else {
            e.glideScaleXAll(1.0f, 4.0f, kThrowSeconds);
        }
        e.fadeAll(1.0f, 0.8f, kThrowSeconds);
        break;
    }
    case 4: {
        const float d = 1.0f;
        e.scaleXSpread = e.scaleYSpread = 1.5f;
        e.setCentreAll(0.5f, 0.5f);
        // With equal ends and a tiny duration, this glide in effect sets the x scale to 1, in
        // place of the 4 that step 3 stretched it to.
        e.glideScaleXAll(1.0f, 1.0f, 0.001f);
        e.glideScaleYAll(3.0f, 1.0f, d);
        e.fadeAll(0.0f, 1.0f, 0.8f * d);
        break;
    }
    case 5: {
        const float d = 3.0f;
        e.glideScaleXAll(1.0f, 0.5f, d);
        e.glideScaleYAll(1.0f, 0.25f, d);
        e.fadeAll(1.0f, 0.0f, d);
        trashDone = true;
        break;
    }
    default:
        break;
    }
}

// The fade starts from 0 whatever the alpha is now, so text already in view drops out and comes
// back.
void WordShow::textFade(float seconds) { text->fadeAlpha(0.0f, kTextAlpha, seconds); }

// The titles are drawn before their fades are tested, so the test sees this frame's state. Words
// that slid out aren't hidden here: they have faded to 0 beyond the edge.
void WordShow::update(float seconds) {
    revive->drawAll(seconds);
    if (reviveDone && !revive->isFading()) revive->hideAll();
    trash->drawAll(seconds);
    if (trashDone && !trash->isFading()) trash->hideAll();
    for (int i = 0; i < kOeilWords; ++i) {
        leftWords[i]->drawAll(seconds);
        topWords[i]->drawAll(seconds);
    }
    for (Layer2D* dot : dots)
        drawThenHide(*dot, seconds);
    text->draw(seconds);
}
