#include "scenes/cils/drifting_words.h"

#include "effects/layer2d.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"

namespace {

constexpr uint32_t kWordFlags = 34;
constexpr uint32_t kCaptionFlags = 10; // linear, with an alpha mask
const char* const kWordPictures[kWordPairs] = {
    "Datas\\Meshes\\Cils\\salvation.jpg", "Datas\\Meshes\\Cils\\Temptation.jpg",
    "Datas\\Meshes\\Cils\\Disinfo.jpg",   "Datas\\Meshes\\Cils\\Testi.jpg",
    "Datas\\Meshes\\Cils\\Testi.jpg",
};
const char* const kCaptionPicture = "Datas\\Meshes\\Cils\\Textebas.jpg";
const char* const kCaptionMask = "Datas\\Meshes\\Cils\\Textebas.raw";

void setBlend(Layer2D& layer, int32_t mode) {
    layer.material->setBlendMode(mode);
    renderer().registerMaterial(*layer.material);
}

// A new crossing from one side to the other once the last one is over; `back` runs the other
// way (the copy of a pair).
void driftSideways(Layer2D& word, bool back) {
    if (word.flags & kLayerGlidingX) return;
    word.scaleX = word.scaleY = 0.5f + 1.5f * showRandUnit();
    word.y = showRandUnit();
    const float w = word.scaleX * word.baseWidth;
    const float seconds = 1.0f + 2.0f * showRandUnit();
    if (back) {
        word.glideX(w / 2 + 1.0f, -w / 2, seconds);
    } else {
        word.glideX(-w / 2, w / 2 + 1.0f, seconds);
    }
}

// The same up and down: the first of a pair runs downwards, its copy upwards.
void driftUpDown(Layer2D& word, bool back) {
    if (word.flags & kLayerGlidingY) return;
    word.scaleX = word.scaleY = 0.5f + showRandUnit();
    word.x = showRandUnit();
    const float h = word.scaleY * word.baseHeight;
    const float seconds = 1.0f + 2.0f * showRandUnit();
    if (back) {
        word.glideY(h / 2 + 1.0f, -h / 2, seconds);
    } else {
        word.glideY(-h / 2, h / 2 + 1.0f, seconds);
    }
}

} // namespace

DriftingWords::DriftingWords() {
    for (int p = 0; p < kWordPairs; ++p) {
        Layer2D* first = new Layer2D(kWordPictures[p], kWordFlags, 0, 0);
        // drawn over the tunnel as they are, but by their opacity, so the fade-out shows
        setBlend(*first, kBlendAlpha);
        words[p][0] = first;
        words[p][1] = new Layer2D;
        words[p][1]->copyFrom(*first);
    }
    caption = new Layer2D(kCaptionPicture, kCaptionFlags, 0, 0);
    caption->setMask(kCaptionMask);
    setBlend(*caption, kBlendAlpha);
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
            if (p < kSidewaysPairs) {
                driftSideways(word, copy == 1);
            } else {
                driftUpDown(word, copy == 1);
            }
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
