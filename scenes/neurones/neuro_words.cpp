/*
 * Prepares nine hidden layers once and then only shows, fades and hides them on cue. The six
 * fragments share a single texture and differ in the pixel window they cut from it, while each
 * caption has its own picture and mask. A cue starts the glides on a layer; update advances them
 * by drawing and ends the showing. Fragments are chosen by index, captions by a counter that wraps
 * round.
 */
#include "scenes/neurones/neuro_words.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "engine/material.h"

namespace {

constexpr uint32_t kPictureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kMaskedFlags = TextureFlags::Linear | TextureFlags::Alpha; // for the mask
// The fragments' pixel windows are measured in a picture of this size.
constexpr float kPictureWidth = 512.0f, kPictureHeight = 256.0f;
// The fade-in and the fade-out take 2 seconds each, so together they last as long as the 4-second
// zoom.
constexpr float kFadeSeconds = 2.0f;
constexpr float kZoomSeconds = 4.0f;
constexpr float kCaptionSeconds = 1.0f;

struct Fragment {
    float window[4]; // pixels: left, right, top, bottom
    float left, top;
    float scaleFrom, scaleTo;
};

// clang-format off
const Fragment kFragments[kNeuroFragments] = {
    {{3, 220, 21, 110},    0.4203125f, 0.041666668f, 2.0f, 0.3f},
    {{220, 386, 35, 107},  0.734375f,  0.058333334f, 0.3f, 2.0f},
    {{393, 504, 35, 107},  0.528125f,  0.18333334f,  2.0f, 0.3f},
    {{4, 195, 132, 245},   0.6953125f, 0.19791667f,  0.3f, 2.0f},
    {{195, 344, 128, 238}, 0.4640625f, 0.29791668f,  2.0f, 0.3f},
    {{347, 508, 143, 235}, 0.71875f,   0.38958332f,  0.3f, 2.0f},
};
// clang-format on

const char* const kCaptions[kNeuroCaptions][2] = {
    {"Datas\\meshes\\neurones\\allthat.jpg", "Datas\\meshes\\neurones\\allthat.raw"},
    {"Datas\\meshes\\neurones\\shatters.jpg", "Datas\\meshes\\neurones\\shatters.raw"},
    {"Datas\\meshes\\neurones\\absence.jpg", "Datas\\meshes\\neurones\\absence.raw"},
};

// The captions are drawn in this order.
constexpr int kCaptionOrder[kNeuroCaptions] = {1, 0, 2};

// Takes the reference that the destructor gives back. It also leaves the shared basePath empty.
Texture* loadPicture() {
    basePath.clear();
    Texture* texture = loadJpegTexture("Datas\\meshes\\neurones\\Texte (1).jpg", kPictureFlags);
    texture->addReference();
    return texture;
}

} // namespace

NeuroWords::NeuroWords()
    : picture(loadPicture()), captions{{{kCaptions[0][0], kMaskedFlags, 0, 0},
                                        {kCaptions[1][0], kMaskedFlags, 0, 0},
                                        {kCaptions[2][0], kMaskedFlags, 0, 0}}} {
    for (int i = 0; i < kNeuroFragments; ++i) {
        Layer2D& layer = fragments[i];
        const float* w = kFragments[i].window;
        layer.shareTexture(picture, kPictureWidth, kPictureHeight);
        // Fragment 0, for example, cuts out 3 to 220 across and 21 to 110 down, a piece of 217 ×
        // 89 pixels.
        layer.setPixelWindow(w[0], w[1], w[2], w[3]);
        changeBlendMode(*layer.material, kBlendAlphaAdd);
        layer.hide();
    }
    for (int i = 0; i < kNeuroCaptions; ++i) {
        Layer2D& caption = captions[i];
        caption.setMask(kCaptions[i][1]);
        // the bottom-left corner of the screen
        caption.x = caption.scaleX * caption.baseWidth / 2;
        // y is the layer's centre and grows downwards, so half the displayed height above 1 rests
        // the caption on the bottom edge.
        caption.y = 1 - caption.scaleY * caption.baseHeight / 2;
        changeBlendMode(*caption.material, kBlendAlpha);
        caption.hide();
    }
}

// The fragments' materials hold references of their own: the picture outlives them.
NeuroWords::~NeuroWords() { textureCache().release(picture); }

// The index goes straight into both arrays and isn't checked: it must be 0 to kNeuroFragments - 1.
void NeuroWords::startFragment(int fragment) {
    const Fragment& f = kFragments[fragment];
    Layer2D& layer = fragments[fragment];
    layer.show();
    layer.placeCorner(f.left, f.top);
    layer.fadeAlpha(0.0f, 1.0f, kFadeSeconds);
    layer.glideScale(f.scaleFrom, f.scaleTo, kZoomSeconds);
}

// The caption starts at full opacity without a fade-in. Captions take turns 0, 1, 2, 0; a call
// within a second of the last one leaves both on screen, since each layer runs its own fade.
void NeuroWords::showNextCaption() {
    Layer2D& caption = captions[nextCaption];
    caption.show();
    caption.fadeAlpha(1.0f, 0.0f, kCaptionSeconds);
    nextCaption = (nextCaption + 1) % kNeuroCaptions;
}

void NeuroWords::update(float seconds) {
    for (Layer2D& fragment : fragments) {
        fragment.draw(seconds);
        fadeOutOnceShown(fragment, kFadeSeconds);
    }
    // This order decides only which caption lies over another, not whose turn it is.
    for (int i : kCaptionOrder)
        drawThenHide(captions[i], seconds);
}
