#include "engine/math3d.h"
#include "tools/mediagen/recipes/neurones_parts.h"

#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"
#include "tools/mediagen/kit/strokes.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\neurones\\";
const std::string k2d = "Datas\\2d\\";
constexpr int kColumnWidth = 64, kColumnHeight = 512;

// Rows [first, first + height) of a column cut into bands of random heights that add up to
// exactly the column's height, so that a picture made of them tiles vertically.
struct Band {
    int first, height;
};

std::vector<Band> bands(Rng& rng, int total, int shortest, int longest) {
    std::vector<Band> out;
    for (int y = 0; y < total;) {
        const int h = std::min(total - y, shortest + int(rng.unit() * (longest - shortest + 1)));
        out.push_back({y, h});
        y += h;
    }
    return out;
}

// One letter per 64-pixel cell, top to bottom: a column that reads downwards.
Mask letterColumn(const Font& font, const std::string& letters) {
    Mask column(kColumnWidth, kColumnHeight);
    const int cell = kColumnHeight / int(letters.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        Mask letter = fitText(font, std::string(1, letters[i]), kColumnWidth, cell, 6);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < kColumnWidth; ++x)
                column.at(x, int(i) * cell + y) = letter.at(x, y);
    }
    return column;
}

Picture tinted(const Mask& mask, Colour colour) {
    Picture pic(mask.width, mask.height);
    addMask(pic, mask, 0, 0, colour);
    return pic;
}

// The falling column of clean text.
Picture cleanColumn(const Font& font) {
    return tinted(letterColumn(font, "SYNAPSES"), {0.7f, 0.95f, 1.0f});
}

// The same kind of column torn apart: bands slid sideways, some gone, grain over the rest.
// Tiles vertically (it scrolls).
Picture destroyedColumn(const Font& font) {
    const Mask clean = letterColumn(font, "NEURONES");
    Rng rng(71);
    Mask torn(kColumnWidth, kColumnHeight);
    for (const Band& band : bands(rng, kColumnHeight, 2, 18)) {
        const int shift = int(rng.range(-12, 12));
        const float keep = rng.unit() < 0.2f ? 0.0f : rng.range(0.7f, 1.0f);
        for (int y = band.first; y < band.first + band.height; ++y)
            for (int x = 0; x < kColumnWidth; ++x) {
                const int from = ((x - shift) % kColumnWidth + kColumnWidth) % kColumnWidth;
                torn.at(x, y) = clean.at(from, y) * keep * (0.75f + 0.25f * rng.unit());
            }
    }
    return tinted(torn, {1.0f, 0.55f, 0.95f});
}

// The bar: a glowing vertical band broken into slid, flickering pieces between two rails.
// Tiles vertically (it scrolls).
Picture bar() {
    Picture pic(kColumnWidth, kColumnHeight);
    Rng rng(72);
    const Colour cyan{0.35f, 0.8f, 1.0f};
    for (const Band& band : bands(rng, kColumnHeight, 3, 24)) {
        const float centre = 32 + rng.range(-8, 8), half = rng.range(4, 13);
        const float brightness = rng.unit() < 0.15f ? 0.0f : rng.range(0.3f, 1.0f);
        const bool rails = rng.unit() > 0.25f;
        for (int y = band.first; y < band.first + band.height; ++y)
            for (int x = 0; x < kColumnWidth; ++x) {
                const float d = std::fabs(x + 0.5f - centre) / half;
                float v = d < 1 ? brightness * (1.0f - d * d) : 0.0f;
                if (rails && (x == 14 || x == 49)) v += 0.6f;
                pic.at(x, y) = cyan * v;
            }
    }
    return pic;
}

// A young neuron: a glowing body and branching dendrites, an axon trailing below.
void branch(Picture& pic, Rng& rng, float x, float y, float angle, float length, int depth,
            Colour colour) {
    const float x1 = x + length * std::cos(angle), y1 = y - length * std::sin(angle);
    addLine(pic, x, y, x1, y1, 1.0f + depth * 0.6f, colour);
    if (depth == 0) return;
    for (float turn : {-0.45f, 0.4f})
        branch(pic, rng, x1, y1, angle + turn + rng.range(-0.2f, 0.2f),
               length * rng.range(0.6f, 0.8f), depth - 1, colour * 0.85f);
}

Picture youngNeuron() {
    Picture pic(128, 256);
    Rng rng(73);
    const Colour green{0.35f, 0.9f, 0.6f};
    for (float a : {0.5f * kPi, 0.2f * kPi, 0.8f * kPi, 0.35f * kPi})
        branch(pic, rng, 64, 110, a + rng.range(-0.1f, 0.1f), 34, 3, green);
    addLine(pic, 64, 112, 60, 180, 2.5f, green * 0.8f);
    addLine(pic, 60, 180, 70, 245, 1.8f, green * 0.6f);
    addGlow(pic, 64, 110, 26, {0.6f, 1.0f, 0.8f}, 1.6f);
    return pic;
}

// The word fragments: one word in each window the scene cuts out (pixels of the 512 x 256
// picture, right and bottom inclusive). The scene grows some of them to twice their size
// around the centre they had at their own size, which puts part of the window off the screen:
// the word is set in the part that stays on it, `onScreen` (fractions of the window: left,
// right, top, bottom).
struct WordWindow {
    int left, right, top, bottom;
    const char* word;
    float onScreen[4];
};

// clang-format off
const WordWindow kWords[] = {
    {3, 220, 21, 110, "thoughts", {0, 1, 0.16f, 1}},  // fragment 1: its top off at twice
    {220, 386, 35, 107, "flash", {0, 0.74f, 0, 1}},   // 2: its right
    {393, 504, 35, 107, "and", {0, 1, 0, 1}},         // 3
    {4, 195, 132, 245, "fade", {0, 0.74f, 0, 1}},     // 4: its right
    {195, 344, 128, 238, "into", {0, 1, 0, 1}},       // 5
    {347, 508, 143, 235, "silence", {0, 0.78f, 0, 1}} // 6: its right
};
// clang-format on

Picture wordPicture(const Font& font) {
    Picture pic(512, 256);
    for (const WordWindow& w : kWords) {
        const int width = w.right - w.left + 1, height = w.bottom - w.top + 1;
        const int left = w.left + int(w.onScreen[0] * width);
        const int right = w.left + int(w.onScreen[1] * width);
        const int top = w.top + int(w.onScreen[2] * height);
        const int bottom = w.top + int(w.onScreen[3] * height);
        Mask text = fitText(font, w.word, right - left, bottom - top, 6);
        addMask(pic, text, left, top, {0.85f, 0.95f, 1.0f});
    }
    return pic;
}

// A caption drawn with the Alpha blend: white letters over a soft dark halo, the mask giving
// both their shape.
constexpr int kCaptionWidth = 256, kCaptionHeight = 64;

void addCaption(MediaSet& set, const Font& font, const std::string& name, const char* text) {
    const Mask letters = fitText(font, text, kCaptionWidth, kCaptionHeight, 8);
    const Mask halo = blur(letters, 3);
    Picture pic(kCaptionWidth, kCaptionHeight);
    Mask mask(kCaptionWidth, kCaptionHeight);
    for (int y = 0; y < kCaptionHeight; ++y)
        for (int x = 0; x < kCaptionWidth; ++x) {
            const float ink = letters.at(x, y);
            const float shade = 0.5f + 0.5f * float(y) / kCaptionHeight;
            pic.at(x, y) = Colour{0.85f, 0.97f, 1.0f} * (ink * (1.1f - 0.3f * shade));
            mask.at(x, y) = std::max(ink, std::min(1.0f, halo.at(x, y) * 2.5f) * 0.6f);
        }
    set.add(kDir + name + ".jpg", encodeTextureJpeg(pic));
    set.add(kDir + name + ".raw", encodeRaw(mask));
}

} // namespace

void addNeuronesTexts(MediaSet& set) {
    const Font sans("DejaVuSans-Bold.ttf");
    const Font serif("DejaVuSerif-Bold.ttf");
    set.add(k2d + "barre_destroy.jpg", encodeTextureJpeg(bar()));
    set.add(k2d + "Texte_clean.jpg", encodeTextureJpeg(cleanColumn(sans)));
    set.add(k2d + "Texte_dstr.jpg", encodeTextureJpeg(destroyedColumn(sans)));
    set.add(k2d + "nenfants.jpg", encodeTextureJpeg(youngNeuron()));
    set.add(kDir + "Texte (1).jpg", encodeTextureJpeg(wordPicture(serif)));
    addCaption(set, sans, "allthat", "all that");
    addCaption(set, sans, "shatters", "shatters");
    addCaption(set, sans, "absence", "absence");
}

} // namespace mediagen
