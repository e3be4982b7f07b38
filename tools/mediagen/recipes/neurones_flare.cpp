/*
 * Paints the lens flare's textures by formula and puts them into the caller's media set as JPEGs.
 * addNeuronesFlare drives it: each helper builds and returns a finished Picture, which is encoded
 * and stored under a fixed name. The helpers share no changing state, so the order of the calls
 * does not affect the pixels.
 */
#include "engine/math3d.h"
#include "tools/mediagen/recipes/neurones_parts.h"

#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/kit/strokes.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

// Ends in a separator because file names are appended to it directly.
const std::string kDir = "Datas\\meshes\\neurones\\";
constexpr int kGhostSize = 128;

// The glow on the light (and on every spark's head): a white core in a blue halo, faint
// rays, black at the border.
Picture glow() {
    Picture pic(256, 256);
    addGlow(pic, 128, 128, 127, {0.25f, 0.4f, 0.8f}, 3.0f);
    addGlow(pic, 128, 128, 64, {0.6f, 0.8f, 1.0f}, 2.2f);
    addGlow(pic, 128, 128, 20, {1.0f, 1.0f, 1.0f}, 1.2f);
    addStarRays(pic, 128, 128, 120, 16, {0.35f, 0.45f, 0.6f}, 61);
    return pic;
}

// One streak: a thin line that brightens towards its right end, which sits on the light.
Picture streak() {
    const int width = 128, height = 16;
    Picture pic(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The power holds the left half dim: about 0.18 at mid-width, about 0.99 in the last
            // column.
            const float along = std::pow((x + 0.5f) / width, 2.5f);
            const float across = (y + 0.5f - height / 2.0f) / (height / 2.0f);
            const float core = std::exp(-across * across * 40.0f), halo = 1.0f - std::fabs(across);
            pic.at(x, y) = Colour{0.55f, 0.75f, 1.0f} * (along * (core + 0.25f * halo * halo));
        }
    return pic;
}

// The five ghosts: faint discs, rings and a hexagon in the lens's colours.
enum class GhostShape { Disc, Ring, Hexagon };

Picture ghost(GhostShape shape, float radius, Colour colour) {
    Picture pic(kGhostSize, kGhostSize);
    const float c = kGhostSize / 2.0f;
    for (int y = 0; y < kGhostSize; ++y)
        for (int x = 0; x < kGhostSize; ++x) {
            const float dx = std::fabs(x + 0.5f - c), dy = std::fabs(y + 0.5f - c);
            float d = std::hypot(dx, dy);
            // Taking absolute offsets folds the shape into one quadrant, where two edge normals
            // describe the whole hexagon. `radius` is the distance to an edge, not to a corner: 40
            // reaches 40 pixels up but about 46 sideways.
            if (shape == GhostShape::Hexagon) d = std::max(dx * 0.866f + dy * 0.5f, dy);
            float v = 0;
            if (shape == GhostShape::Ring) {
                // A soft line about the radius, down to 0.14 at 6 pixels off it, plus a faint fill
                // inside.
                v = std::exp(-(d - radius) * (d - radius) / 18.0f) + 0.15f * (d < radius);
            } else {
                // The edge fades over the last 4 pixels, and the face brightens outwards from 0.6.
                // For radius 22, d = 18 gives about 0.93, d = 20 about 0.48 and d = 22 zero.
                v = std::clamp((radius - d) / 4.0f, 0.0f, 1.0f) * (0.6f + 0.4f * d / radius);
            }
            pic.at(x, y) = colour * v;
        }
    return pic;
}

// The spinner in the bottom-left corner: a sighting ring of arcs, ticks and a cross.
Picture spinner() {
    const int size = 128;
    const float c = size / 2.0f;
    const Colour cyan{0.3f, 0.75f, 1.0f};
    Picture pic(size, size);
    addArc(pic, c, c, 58, 0.2f, 2.8f, 2.0f, cyan);
    addArc(pic, c, c, 58, 3.4f, 5.9f, 2.0f, cyan);
    addArc(pic, c, c, 47, 1.0f, 4.6f, 1.5f, cyan * 0.7f);
    addArc(pic, c, c, 34, 0.0f, kTwoPi, 1.2f, cyan * 0.5f);
    for (int tick = 0; tick < 24; ++tick) {
        // Ticks stand 15 degrees apart; every sixth, on the axes, starts further in, at 38 instead
        // of 50.
        const float a = kTwoPi * tick / 24, inner = tick % 6 == 0 ? 38.0f : 50.0f;
        addLine(pic, c + inner * std::cos(a), c - inner * std::sin(a), c + 54 * std::cos(a),
                c - 54 * std::sin(a), 1.2f, cyan * 0.8f);
    }
    addLine(pic, c - 14, c, c + 14, c, 1.0f, cyan);
    addLine(pic, c, c - 14, c, c + 14, 1.0f, cyan);
    return pic;
}

} // namespace

void addNeuronesFlare(MediaSet& set) {
    set.add(kDir + "BFlare.jpg", encodeTextureJpeg(glow()));
    set.add(kDir + "FlarePart.jpg", encodeTextureJpeg(streak()));
    const struct {
        GhostShape shape;
        float radius;
        Colour colour;
    } ghosts[5] = {
        {GhostShape::Ring, 50, {0.12f, 0.3f, 0.18f}},
        {GhostShape::Hexagon, 40, {0.07f, 0.11f, 0.25f}},
        {GhostShape::Disc, 22, {0.35f, 0.2f, 0.08f}},
        {GhostShape::Ring, 36, {0.25f, 0.1f, 0.35f}},
        {GhostShape::Disc, 30, {0.08f, 0.22f, 0.28f}},
    };
    // The table's order sets the names: its first entry, the ring of radius 50, becomes lens1.jpg.
    for (int i = 0; i < 5; ++i) {
        set.add(kDir + "lens" + std::to_string(i + 1) + ".jpg",
                encodeTextureJpeg(ghost(ghosts[i].shape, ghosts[i].radius, ghosts[i].colour)));
    }
    set.add(kDir + "roto_truc.jpg", encodeTextureJpeg(spinner()));
}

} // namespace mediagen
