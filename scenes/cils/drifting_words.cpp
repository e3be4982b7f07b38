#include "scenes/cils/drifting_words.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"
#include "engine/random.h"

namespace {

constexpr uint32_t kWordFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kCaptionFlags = TextureFlags::Linear | TextureFlags::Alpha; // for its mask
const char* const kWordPictures[kWordPairs] = {
    "Datas\\Meshes\\Cils\\salvation.jpg", "Datas\\Meshes\\Cils\\Temptation.jpg",
    "Datas\\Meshes\\Cils\\Disinfo.jpg",   "Datas\\Meshes\\Cils\\Testi.jpg",
    "Datas\\Meshes\\Cils\\Testi.jpg",
};
const char* const kCaptionPicture = "Datas\\Meshes\\Cils\\Textebas.jpg";
const char* const kCaptionMask = "Datas\\Meshes\\Cils\\Textebas.raw";

// A word's way across the screen: sideways, or up and down.
struct Drift {
    uint32_t runningBit;   // the glide of its position along the way
    float Layer2D::*place; // its position across the way, drawn anew
    float Layer2D::*scale; // its scale along the way
    float Layer2D::*base;  // its size along the way at scale 1
    void (Layer2D::*glide)(float, float, float);
    float scaleRange;
};
const Drift kSideways{kLayerGlidingX,      &Layer2D::y,      &Layer2D::scaleX,
                      &Layer2D::baseWidth, &Layer2D::glideX, 1.5f};
const Drift kUpDown{kLayerGlidingY,       &Layer2D::x,      &Layer2D::scaleY,
                    &Layer2D::baseHeight, &Layer2D::glideY, 1.0f};

// Once the last crossing is over, a new one at a new size, place and speed (three draws):
// from just outside the start edge to just outside the far one (left to right, top to
// bottom), or the other way for the copy of a pair.
void drift(Layer2D& word, const Drift& way, bool back) {
    if (word.flags & way.runningBit) return;
    word.scaleX = word.scaleY = 0.5f + way.scaleRange * showRandUnit();
    word.*way.place = showRandUnit();
    const float size = word.*way.scale * (word.*way.base);
    const float seconds = 1.0f + 2.0f * showRandUnit();
    const float before = -size / 2, after = size / 2 + 1.0f;
    (word.*way.glide)(back ? after : before, back ? before : after, seconds);
}

} // namespace

DriftingWords::DriftingWords() {
    for (int p = 0; p < kWordPairs; ++p) {
        Layer2D* first = new Layer2D(kWordPictures[p], kWordFlags, 0, 0);
        // light letters on black, added over the tunnel and the lashes by their opacity: the
        // black stays see-through and the fade-out shows
        changeBlendMode(*first->material, kBlendAlphaAdd);
        words[p][0] = first;
        words[p][1] = new Layer2D;
        words[p][1]->copyFrom(*first);
    }
    caption = new Layer2D(kCaptionPicture, kCaptionFlags, 0, 0);
    caption->setMask(kCaptionMask);
    changeBlendMode(*caption->material, kBlendAlpha);
    const float w = caption->scaleX * caption->baseWidth;
    const float h = caption->scaleY * caption->baseHeight;
    caption->x = w / 2;
    caption->y = 1.0f - h / 2;
}

DriftingWords::~DriftingWords() {
    delete caption;
    for (Layer2D*(&pair)[2] : words) {
        delete pair[1]; // borrows the first's picture
        delete pair[0];
    }
}

void DriftingWords::update(float seconds) {
    for (int p = 0; p < kWordPairs; ++p)
        for (int copy = 0; copy < 2; ++copy) {
            Layer2D& word = *words[p][copy];
            drift(word, p < kSidewaysPairs ? kSideways : kUpDown, copy == 1);
            word.draw(seconds);
        }
    caption->draw(seconds);
}

void DriftingWords::fadeOut(float seconds) {
    for (Layer2D*(&pair)[2] : words)
        for (Layer2D* word : pair)
            word->fadeAlpha(1.0f, 0.0f, seconds);
    caption->fadeAlpha(1.0f, 0.0f, seconds);
}
