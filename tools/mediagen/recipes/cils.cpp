#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/sprites.h"

#include <cmath>

namespace mediagen {

namespace {

// The scene asks for this directory as "cils", "Cils" and "Meshes\Cils": one directory in the
// archive, named by its first spelling here.
const std::string kDir = "Datas\\meshes\\Cils\\";

// The light that runs along each lash: a small blue-white glow on black (added).
Picture lashLight() {
    return glowSprite(32, {{0.7f, 0.85f, 1.0f}, 2.4f}, 5, {{0.5f, 0.5f, 0.5f}, 1.2f});
}

// The backdrop seen through the tunnel: a violet haze around a bright blue heart, where the
// tunnel's far end lies, with faint clouds (the tunnel's walls multiply it).
Picture backdrop() {
    const int size = 512;
    Mask clouds = tileableNoise(size, size, 5, 4, 61);
    return shadePicture(size, size, [&](int x, int y) {
        float d = std::hypot(x + 0.5f - size / 2, y + 0.5f - size / 2) / (size / 2);
        float heart = std::exp(-d * d * 5.0f);
        float haze = 0.55f + 0.45f * clouds.at(x, y);
        return Colour{0.22f, 0.12f, 0.42f} * haze + Colour{0.55f, 0.75f, 1.0f} * heart;
    });
}

// The tunnel's wall, multiplied over the backdrop: light panels (white leaves the backdrop as
// it is) parted by dark seams, rings along t (the scroll) and ribs along s (around). Tiles both
// ways, so the repeat and the scroll show no seam.
Picture tunnelWall() {
    const int size = 256;
    Mask grain = tileableNoise(size, size, 8, 3, 62);
    auto seam = [](float f, float width) {
        float d = std::fabs(f - std::round(f)); // distance to the nearest seam, in periods
        return std::fmin(1.0f, d / width);
    };
    return shadePicture(size, size, [&](int x, int y) {
        float ring = seam((y + 0.5f) / size * 4.0f, 0.06f); // 4 rings per tile
        float rib = seam((x + 0.5f) / size * 8.0f, 0.05f);  // 8 ribs per tile
        float light = 0.55f + 0.45f * grain.at(x, y);
        return Colour{0.85f, 0.95f, 1.0f} * (light * (0.15f + 0.85f * ring * rib));
    });
}

// A glow sprite: a bright core with star rays, cyan, black at the border (added).
Picture glowSprite() {
    Picture pic(128, 128);
    addGlow(pic, 64, 64, 63, {0.25f, 0.55f, 0.75f}, 3.0f);
    addGlow(pic, 64, 64, 20, {0.8f, 0.9f, 1.0f}, 1.5f);
    addStarRays(pic, 64, 64, 62, 12, {0.5f, 0.8f, 1.0f}, 63);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float d = std::fmin(1.0f, std::hypot(x + 0.5f - 64, y + 0.5f - 64) / 64);
            pic.at(x, y) = pic.at(x, y) * (1.0f - std::pow(d, 4.0f));
        }
    return pic;
}

// A drifting word: pale letters in a soft cyan glow on black, added over the tunnel and the
// lashes (the black leaves them as they are).
Picture wordLabel(const Font& font, const std::string& word) {
    const int w = 128, h = 32;
    Picture pic(w, h);
    Mask text = fitText(font, word, w, h, 4);
    addMask(pic, blur(text, 2), 0, 0, {0.1f, 0.3f, 0.6f});
    paintMask(pic, text, 0, 0, {0.85f, 0.95f, 1.0f});
    return pic;
}

// The caption at the bottom left: its picture and its mask (the letters with a soft halo).
struct Caption {
    Picture picture;
    Mask mask;
};

Caption caption(const Font& title, const Font& small) {
    const int w = 256, h = 64;
    Mask big = fitText(title, "cils", 120, 48, 2);
    Mask line = fitText(small, "150 lashes, one blink", 130, 20, 1);
    Mask ink(w, h);
    addInto(ink, big, 6, 4);
    addInto(ink, line, 120, 30);
    Caption c{Picture(w, h), blur(ink, 3)};
    for (float& v : c.mask.values)
        v = std::fmin(1.0f, std::fmax(v * 1.6f, 0.0f));
    for (size_t i = 0; i < ink.values.size(); ++i) {
        c.mask.values[i] = std::fmax(c.mask.values[i] * 0.6f, ink.values[i]);
        c.picture.pixels[i] = mix({0.3f, 0.55f, 0.9f}, {0.95f, 0.98f, 1.0f}, ink.values[i]);
    }
    return c;
}

} // namespace

void addCils(MediaSet& set) {
    set.add(kDir + "parti.jpg", encodeTextureJpeg(lashLight()));
    set.add(kDir + "Fond.jpg", encodeTextureJpeg(backdrop()));
    set.add(kDir + "mapmul.jpg", encodeTextureJpeg(tunnelWall()));
    set.add(kDir + "carotus.jpg", encodeTextureJpeg(glowSprite()));
    Font sans("DejaVuSans-Bold.ttf");
    set.add(kDir + "salvation.jpg", encodeTextureJpeg(wordLabel(sans, "SALVATION")));
    set.add(kDir + "Temptation.jpg", encodeTextureJpeg(wordLabel(sans, "TEMPTATION")));
    set.add(kDir + "Disinfo.jpg", encodeTextureJpeg(wordLabel(sans, "DISINFO")));
    set.add(kDir + "Testi.jpg", encodeTextureJpeg(wordLabel(sans, "TESTIFY")));
    Font serif("DejaVuSerif-Bold.ttf");
    Caption c = caption(serif, sans);
    set.add(kDir + "Textebas.jpg", encodeTextureJpeg(c.picture));
    set.add(kDir + "Textebas.raw", encodeRaw(c.mask));
}

} // namespace mediagen
