#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/rng.h"

#include <cmath>

namespace mediagen {

namespace {

constexpr int kGrainSize = 256;
constexpr int kStripWidth = 64, kStripHeight = 16;

// Old-film grain for an additive overlay: black is invisible, so mostly dark with a fine warm
// speckle, a few blurred dust motes and two thin vertical scratches. Every element wraps at
// the edges, so the picture tiles when it jumps to a new offset each frame.
Picture filmGrain() {
    Picture pic(kGrainSize, kGrainSize);
    Mask fine = whiteNoise(kGrainSize, kGrainSize, 11);
    Mask clouds = tileableNoise(kGrainSize, kGrainSize, 8, 3, 12);
    const Colour warm{1.0f, 0.92f, 0.78f};
    for (int y = 0; y < kGrainSize; ++y)
        for (int x = 0; x < kGrainSize; ++x) {
            float speck = std::pow(fine.at(x, y), 12.0f) * 0.55f; // rare bright grains
            float haze = (clouds.at(x, y) - 0.3f) * 0.08f;
            pic.at(x, y) = warm * std::fmax(0.0f, speck + haze);
        }
    Rng rng(13);
    for (int i = 0; i < 18; ++i) {
        float cx = rng.range(0, kGrainSize), cy = rng.range(0, kGrainSize);
        float r = rng.range(1.0f, 3.5f);
        // Draw each mote at its wrapped copies too, so none is cut at an edge.
        for (int wy = -1; wy <= 1; ++wy)
            for (int wx = -1; wx <= 1; ++wx)
                addGlow(pic, cx + wx * kGrainSize, cy + wy * kGrainSize, r, warm * 0.5f, 1.5f);
    }
    for (int s = 0; s < 2; ++s) {
        float x0 = rng.range(0, kGrainSize), wobble = rng.range(0.5f, 2.0f);
        for (int y = 0; y < kGrainSize; ++y) {
            float x = x0 + wobble * std::sin(6.2831853f * y / kGrainSize);
            int xi = int(x) % kGrainSize;
            pic.at(xi, y) = pic.at(xi, y) + warm * 0.22f;
        }
    }
    return pic;
}

// The edge strips' picture: a soft cyan dash of light with a bright core line, black around
// it (the strips are added onto the scene). Wide and low: hundreds of them slide along the
// screen's edges, so few pixels each, and one that leaves the screen by its half width has
// left it whole.
Picture stripPicture() {
    Picture pic(kStripWidth, kStripHeight);
    const Colour cyan{0.25f, 0.6f, 1.0f};
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x) {
            float u = (x + 0.5f) / kStripWidth * 2 - 1, v = (y + 0.5f) / kStripHeight * 2 - 1;
            float body = std::fmax(0.0f, 1.0f - (u * u * 0.6f + v * v));
            float core = std::exp(-v * v * 8.0f) * std::fmax(0.0f, 1.0f - std::fabs(u));
            pic.at(x, y) = cyan * (body * 0.6f) + Colour{1, 1, 1} * (core * 0.8f);
        }
    return pic;
}

} // namespace

void addOverlays(MediaSet& set) {
    set.add("Datas\\2d\\BruitPeloche.jpg", encodeTextureJpeg(filmGrain()));
    set.add("Datas\\2d\\GPic1.jpg", encodeTextureJpeg(stripPicture()));
}

} // namespace mediagen
