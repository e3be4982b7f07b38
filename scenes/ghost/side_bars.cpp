/*
 * A table of ten pieces drives a set of picture layers. The constructor creates them hidden,
 * `show` places them, starts their glides and resets the timer, and `update` draws them and starts
 * one common fade when the timer reaches 4 s. Until `show` is called the timer counts up from
 * −1000, which keeps the fade from starting early.
 */
#include "scenes/ghost/side_bars.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"

namespace {

constexpr uint32_t kPictureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr float kGlideSeconds = 5.0f;
constexpr float kFadeAfter = 4.0f;
constexpr float kFadeSeconds = 1.0f;
// Table positions are divided by a 640 × 480 screen: (68, 414) becomes (0.10625, 0.8625).
constexpr float kX = 1.0f / 640.0f, kY = 1.0f / 480.0f; // virtual pixels

enum class Glides { Scale, Y, X };
enum class Size { Own, Height, Width };

// A row may borrow only from a row above it, because the layers are created in table order and the
// lender must already exist. Adding or moving rows means checking the `copyOf` numbers, which are
// plain indices into the table.
struct Piece {
    int copyOf; // the layer whose picture it borrows, or -1 for a picture of its own
    const char* picture;
    float x, y; // centre, virtual pixels
    Size size;
    float sizeValue;
    Glides glide;
    float from, to; // scales, or offsets from the centre in virtual pixels
};

// clang-format off
const Piece kPieces[kSideBarLayers] = {
    {-1, "Datas\\meshes\\Ghost\\Rond.jpg",   68, 414, Size::Own,    0,    Glides::Scale, 0.2f, 1.2f},
    {0,  nullptr,                            80, 402, Size::Own,    0,    Glides::Scale, 0.8f, 0.36f},
    {0,  nullptr,                            87, 380, Size::Own,    0,    Glides::Scale, 0.5f, 2.0f},
    {-1, "Datas\\meshes\\Ghost\\BarreV.jpg", 25, 272, Size::Own,    0,    Glides::Y,     -20,  120},
    {3,  nullptr,                            42, 218, Size::Height, 0.5f, Glides::Y,     -50,  60},
    {3,  nullptr,                            58, 243, Size::Height, 0.76f, Glides::Y,    20,   -50},
    {3,  nullptr,                            73, 172, Size::Height, 0.6f, Glides::Y,     -60,  130},
    {-1, "Datas\\meshes\\Ghost\\BarreH.jpg", 200, 417, Size::Width, 0.6f, Glides::X,     -60,  160},
    {7,  nullptr,                            370, 431, Size::Width, 0.66f, Glides::X,    40,   -150},
    {7,  nullptr,                            50, 445, Size::Width,  0.33f, Glides::X,    -40,  180},
};
// clang-format on

} // namespace

SideBars::SideBars() {
    for (int i = 0; i < kSideBarLayers; ++i) {
        const Piece& piece = kPieces[i];
        if (piece.copyOf < 0) {
            layers[i] = new Layer2D(piece.picture, kPictureFlags, 0, 0);
            // lit shapes on black, added by their opacity: the black stays see-through and
            // the fade-out shows
            changeBlendMode(*layers[i]->material, kBlendAlphaAdd);
        } else {
            layers[i] = new Layer2D;
            layers[i]->copyFrom(*layers[piece.copyOf]);
        }
        // A layer stays hidden until `show`, so updates before then can run over the whole set.
        layers[i]->hide();
    }
}

SideBars::~SideBars() {
    // copies borrow from the layers before them: the last ones go first
    for (int i = kSideBarLayers - 1; i >= 0; --i)
        delete layers[i];
}

void SideBars::show() {
    for (int i = 0; i < kSideBarLayers; ++i) {
        const Piece& piece = kPieces[i];
        Layer2D& layer = *layers[i];
        layer.show();
        // The position is set first, since the Y and X glides below take their end points from it.
        layer.x = piece.x * kX;
        layer.y = piece.y * kY;
        // A piece with `Size::Own` matches neither test and has no display size set here.
        if (piece.size == Size::Height) layer.setDisplayHeight(piece.sizeValue);
        if (piece.size == Size::Width) layer.setDisplayWidth(piece.sizeValue);
        switch (piece.glide) {
        case Glides::Scale:
            // For the dots `from` and `to` are scales used as they stand; for the bars they are
            // offsets.
            layer.glideScale(piece.from, piece.to, kGlideSeconds);
            break;
        case Glides::Y:
            // The first vertical bar has its centre at 272 and offsets of −20 and 120, so it
            // glides from 252 / 480 = 0.525 to 392 / 480, about 0.817.
            layer.glideY(layer.y + piece.from * kY, layer.y + piece.to * kY, kGlideSeconds);
            break;
        case Glides::X:
            layer.glideX(layer.x + piece.from * kX, layer.x + piece.to * kX, kGlideSeconds);
            break;
        }
    }
    // Timer and flag are reset together, so another call brings a new fade 4 s later.
    timer = 0.0f;
    faded = false;
}

void SideBars::update(float seconds) {
    timer += seconds;
    // The flag lets the fade start once; without it the fade would begin afresh on every frame
    // past 4 s. It lasts 1 s, so it ends about when the 5 s glides do.
    if (timer >= kFadeAfter && !faded) {
        for (Layer2D* layer : layers)
            layer->fadeAlpha(1.0f, 0.0f, kFadeSeconds);
        faded = true;
    }
    for (Layer2D* layer : layers)
        layer->draw(seconds);
}
