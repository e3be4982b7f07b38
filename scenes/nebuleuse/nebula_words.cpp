/*
 * Builds text fragments from a fixed table, each a layer showing a window of one of three shared
 * pictures. A cue starts a fragment by its row number: it is placed, faded in and set gliding. The
 * update then runs every frame over all of them and turns a finished fade-in into a fade-out, so
 * fragments need no cue for their end.
 */
#include "scenes/nebuleuse/nebula_words.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"

namespace {

constexpr uint32_t kPictureFlags = TextureFlags::Linear;
constexpr float kPictureWidth = 512.0f;
constexpr float kPictureHeight = 128.0f;
constexpr float kFadeInSeconds = 2.0f;
// Negative because 0 is a valid row to copy.
constexpr int kNoCopy = -1;

const char* const kPictureFiles[kNebulaWordPictures] = {
    "Datas\\meshes\\nebuleuse\\nebu lettres.jpg",
    "Datas\\meshes\\nebuleuse\\nebu lettres1.jpg",
    "Datas\\meshes\\nebuleuse\\nebu lettres2.jpg",
};

enum class Drift { X, Y, None };

// One row of the table. The row number is also the number that start() takes, so the order of the
// rows must match the order of the word cue times.
struct Fragment {
    int picture;     // index into the pictures, unused for a copy
    // Must name an earlier row, because the constructor makes the layers in order and the
    // destructor deletes them in reverse.
    int copyOf;      // the fragment copied, or kNoCopy
    float window[4]; // pixels: left, right, top, bottom
    float left, top;
    Drift drift;
    // The distance and duration of the drift; start() does not read them for Drift::None.
    float amount, seconds;
    float fadeOutSeconds;
};

// clang-format off
const Fragment kFragments[kNebulaWordCount] = {
    {0, kNoCopy, {0, 325, 0, 68},     -0.0578125f, 0.14583333f,  Drift::X, 0.28125f,     12, 12},
    {2, kNoCopy, {48, 156, 12, 118},  0.4953125f,  0.029166667f, Drift::Y, 0.33333334f,  11, 11},
    {0, kNoCopy, {0, 204, 67, 127},   0.6875f,     0.24166666f,  Drift::X, -0.234375f,   10, 10.5f},
    {0, 0,       {},                  0.00625f,    0.48958334f,  Drift::Y, -0.16666667f, 9,  8},
    {0, 1,       {},                  0.121875f,   0.53333336f,  Drift::X, -0.046875f,   9,  7.5f},
    {2, kNoCopy, {155, 280, 28, 155}, 0.1890625f,  0.53333336f,  Drift::X, 0.09375f,     9,  7},
    {0, kNoCopy, {325, 490, 5, 68},   0.003125f,   0.65625f,     Drift::Y, 0.125f,       9,  7},
    {1, kNoCopy, {0, 185, 0, 70},     0.29375f,    0.6979167f,   Drift::X, -0.15625f,    9,  7},
    {2, kNoCopy, {8, 49, 9, 112},     0.2375f,     -0.01875f,    Drift::Y, 0.083333336f, 9,  7},
    {2, kNoCopy, {280, 506, 20, 108}, 0.34375f,    0.014583333f, Drift::X, -0.078125f,   9,  7},
    {0, kNoCopy, {211, 402, 73, 123}, 0.6671875f,  0.077083334f, Drift::Y, -0.083333336f, 9, 7},
    {0, 5,       {},                  0.35f,       0.1875f,      Drift::X, -0.125f,      9,  7},
    {1, kNoCopy, {158, 276, 76, 127}, 0.446875f,   0.20833333f,  Drift::X, 0.0625f,      9,  7},
    {1, kNoCopy, {414, 483, 66, 120}, 0.6515625f,  0.15833333f,  Drift::Y, 0.125f,       9,  7},
    {1, kNoCopy, {367, 497, 2, 62},   0.8078125f,  0.2f,         Drift::X, -0.09375f,    9,  7},
    {1, kNoCopy, {4, 156, 69, 124},   0.5671875f,  0.4f,         Drift::X, 0.125f,       9,  7},
    {0, kNoCopy, {411, 482, 66, 122}, 0.8578125f,  0.46458334f,  Drift::Y, -0.16666667f, 9,  7},
    {1, kNoCopy, {276, 407, 68, 126}, 0.7359375f,  0.54375f,     Drift::X, -0.0625f,     9,  7},
    {1, kNoCopy, {190, 364, 0, 71},   0.6734375f,  0.6791667f,   Drift::None, 0,         0,  7},
};
// clang-format on

// The last fragment grows instead of drifting, and fades in faster.
constexpr float kLastFadeInSeconds = 1.0f;
// The growth ends 5 s after the cue, while this fragment's fade-out, starting after 1 s and
// lasting 7 s, is still running.
constexpr float kLastScaleFrom = 0.5f;
constexpr float kLastScaleTo = 2.0f;
constexpr float kLastScaleSeconds = 5.0f;

} // namespace

NebulaWords::NebulaWords() {
    basePath.clear();
    for (int i = 0; i < kNebulaWordPictures; ++i) {
        pictures[i] = loadJpegTexture(kPictureFiles[i], kPictureFlags);
        // This object's own reference, given back in the destructor, so the textures last as long
        // as the layers that share them.
        pictures[i]->addReference();
    }
    for (int i = 0; i < kNebulaWordCount; ++i) {
        const Fragment& f = kFragments[i];
        Layer2D* layer = new Layer2D;
        fragments[i] = layer;
        if (f.copyOf != kNoCopy) {
            // A copy gets no further set-up here, so its picture, window and blend mode come from
            // its source. The copy's own picture index is ignored: row 4 says 0 but copies row 1,
            // which shows picture 2.
            layer->copyFrom(*fragments[f.copyOf]);
            continue;
        }
        layer->shareTexture(pictures[f.picture], kPictureWidth, kPictureHeight);
        // The window is in pixels of the 512 by 128 picture, the size given to shareTexture just
        // above.
        layer->setPixelWindow(f.window[0], f.window[1], f.window[2], f.window[3]);
        changeBlendMode(*layer->material, kBlendAlphaAdd);
        layer->hide();
    }
}

NebulaWords::~NebulaWords() {
    // copies borrow from the fragments before them: the last ones go first
    for (int i = kNebulaWordCount - 1; i >= 0; --i)
        delete fragments[i];
    for (Texture* picture : pictures)
        textureCache().release(picture);
}

void NebulaWords::start(int word) {
    const Fragment& f = kFragments[word];
    Layer2D& layer = *fragments[word];
    layer.show();
    // Must come before the glides, which start from the position it sets. Row 0 then moves by
    // 0.28125 along x in 12 s, and row 2, with a negative amount, moves the other way.
    layer.placeCorner(f.left, f.top);
    switch (f.drift) {
    case Drift::X:
        layer.fadeAlpha(0.0f, 1.0f, kFadeInSeconds);
        layer.glideX(layer.x, layer.x + f.amount, f.seconds);
        break;
    case Drift::Y:
        layer.fadeAlpha(0.0f, 1.0f, kFadeInSeconds);
        layer.glideY(layer.y, layer.y + f.amount, f.seconds);
        break;
    case Drift::None:
        layer.fadeAlpha(0.0f, 1.0f, kLastFadeInSeconds);
        layer.glideScale(kLastScaleFrom, kLastScaleTo, kLastScaleSeconds);
        break;
    }
}

void NebulaWords::update(float seconds) {
    for (int i = 0; i < kNebulaWordCount; ++i) {
        fragments[i]->draw(seconds);
        // The fade-out length differs by row, from 12 s for the first fragment down to 7 s for the
        // later ones.
        fadeOutOnceShown(*fragments[i], kFragments[i].fadeOutSeconds);
    }
}
