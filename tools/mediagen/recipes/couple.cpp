#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/recipes/couple_scenes.h"

#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\Couple\\";

// --- the weather's pictures -----------------------------------------------------------------

// A cherry petal along v (its notched tip at the top row, its narrow base at the bottom),
// across u; `coverage` gets its shape with a soft rim, the picture its pinks.
Picture petal(Mask& coverage) {
    constexpr int kW = 64, kH = 128;
    Picture pic(kW, kH);
    coverage = Mask(kW, kH);
    for (int y = 0; y < kH; ++y) {
        const float v = (y + 0.5f) / kH;
        const float halfWidth =
            0.47f * std::sqrt(std::sin(kPi * std::fmin(v * 1.15f, 1.0f))) * (1.0f - 0.45f * v) * kW;
        for (int x = 0; x < kW; ++x) {
            const float across = std::fabs(x + 0.5f - kW / 2.0f);
            float inside = std::fmin(1.0f, std::fmax(0.0f, (halfWidth - across) / 1.5f));
            // the notch in the tip
            if (v < 0.12f && across < 5.0f * (1.0f - v / 0.12f)) inside = 0;
            coverage.at(x, y) = inside;
            const float vein = std::exp(-across * across / 6.0f) * 0.12f * v;
            pic.at(x, y) = mix({1.0f, 0.74f, 0.84f}, {0.9f, 0.36f, 0.56f}, v * v) +
                           Colour{0.1f, -0.05f, 0.0f} * vein;
        }
    }
    return pic;
}

// Grey where a petal's shadow darkens what lies behind it (inverse multiply: black changes
// nothing), soft all round and faint. A shadow turns with its petal in mid-air: seen edge on
// it squeezes its whole blob into a line, so a strong blob drew dark hairlines and smudges
// beside the petals; a faint one leaves a soft dimming around each.
Picture shadowBlob() {
    constexpr int kSize = 64;
    constexpr float kStrength = 0.22f; // at the middle; 1 would darken to black
    Picture pic(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 31;
            const float k = std::fmax(0.0f, 1.0f - d * d);
            pic.at(x, y) = Colour{1.0f, 0.9f, 0.9f} * (kStrength * k * k * k);
        }
    return pic;
}

Picture glow(int size, Colour colour, float sharpness) {
    Picture pic(size, size);
    addGlow(pic, size / 2.0f, size / 2.0f, size / 2.0f - 1, colour, sharpness);
    return pic;
}

// A rain streak, across u and along v: thin and bright in the middle column, faint at the
// tail (the top row) and full at the head. The ribbons stretch v from 0 to 4 and the picture
// does not repeat, so the last row, the brightest, carries the streak down to the head.
Picture rainStreak() {
    constexpr int kW = 16, kH = 64;
    Picture pic(kW, kH);
    for (int y = 0; y < kH; ++y) {
        const float along = 0.15f + 0.85f * std::pow((y + 0.5f) / kH, 1.5f);
        for (int x = 0; x < kW; ++x) {
            const float across = (x + 0.5f - kW / 2.0f) / 1.6f;
            pic.at(x, y) = Colour{0.4f, 0.46f, 0.56f} * (along * std::exp(-across * across));
        }
    }
    return pic;
}

// --- the texts ------------------------------------------------------------------------------

// A line of text fitted to a width × height picture, in `ink` on black (the layers add it).
Picture textPicture(const Font& font, const std::string& text, int width, int height, Colour ink) {
    Picture pic(width, height);
    addMask(pic, fitText(font, text, width, height, 2), 0, 0, ink);
    return pic;
}

// The same set along a height × width strip, reading from the bottom up.
Picture upwardText(const Font& font, const std::string& text, int width, int height, Colour ink) {
    const Mask line = fitText(font, text, height, width, 2);
    Mask turned(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            turned.at(x, y) = line.at(height - 1 - y, x);
    Picture pic(width, height);
    addMask(pic, turned, 0, 0, ink);
    return pic;
}

Picture againTitle(const Font& font) {
    constexpr int kW = 256, kH = 128;
    Picture pic(kW, kH);
    const Mask text = fitText(font, "Again", kW, kH, 10);
    addMask(pic, blur(text, 4), 0, 0, {0.5f, 0.35f, 0.2f});
    addMask(pic, text, 0, 0, {1.0f, 0.92f, 0.8f});
    return pic;
}

void addTexts(MediaSet& set) {
    const Font serif("DejaVuSerif-Italic.ttf");
    const Font bold("DejaVuSans-Bold.ttf");
    const std::string dir = "Datas\\Meshes\\Couple\\";
    set.add(dir + "sub.jpg",
            encodeTextureJpeg(textPicture(serif, "sub rosa \u2014 under the same rain", 512, 32,
                                          {0.7f, 0.8f, 1.0f})));
    set.add(dir + "Nihil.jpg",
            encodeTextureJpeg(textPicture(serif, "nihil obstat \u2014 nothing comes between us",
                                          512, 32, {1.0f, 0.85f, 0.7f})));
    set.add(dir + "corres.jpg",
            encodeTextureJpeg(upwardText(bold, "CORRESPONDANCES", 32, 512, {0.8f, 0.9f, 1.0f})));
    set.add(dir + "revive.jpg",
            encodeTextureJpeg(upwardText(bold, "REVIVE", 64, 512, {1.0f, 0.8f, 0.88f})));
    set.add(dir + "Again.jpg", encodeTextureJpeg(againTitle(Font("DejaVuSerif-BoldItalic.ttf"))));
}

} // namespace

void addCouple(MediaSet& set) {
    addCoupleScenes(set);
    Mask petalShape;
    set.add(kDir + "petal3D.jpg", encodeTextureJpeg(petal(petalShape)));
    set.add(kDir + "petal3D.raw", encodeRaw(petalShape));
    set.add(kDir + "shadow.jpg", encodeTextureJpeg(shadowBlob()));
    set.add(kDir + "petal.jpg", encodeTextureJpeg(glow(64, {1.0f, 0.6f, 0.75f}, 1.5f)));
    set.add(kDir + "VentP.jpg", encodeTextureJpeg(rainStreak()));
    set.add(kDir + "Bruine.jpg", encodeTextureJpeg(glow(64, {0.85f, 0.9f, 1.0f}, 1.2f)));
    set.add(kDir + "Flash.jpg", encodeTextureJpeg(Picture(64, 64, {1.0f, 0.97f, 0.92f})));
    addTexts(set);
}

} // namespace mediagen
