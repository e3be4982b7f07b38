#include "tools/mediagen/icon.h"

#include "tools/mediagen/kit/paint.h"

namespace mediagen {

namespace {

// Places and sizes as shares of the icon's side.
constexpr float kCentreX = 0.5f, kCentreY = 0.47f;
constexpr float kNebulaRadius = 0.62f, kCoreRadius = 0.16f, kRayLength = 0.5f;
constexpr int kRays = 7;
constexpr uint64_t kRaySeed = 34;
constexpr int kNebulaCells = 4, kNebulaOctaves = 3;
constexpr uint64_t kNebulaSeed = 35;

const Colour kSkyTop{0.05f, 0.02f, 0.14f}, kSkyBottom{0.0f, 0.0f, 0.02f};
const Colour kNebula{0.55f, 0.18f, 0.75f}, kDust{0.2f, 0.35f, 0.8f};
const Colour kStar{1.0f, 0.95f, 0.85f};

} // namespace

Picture drawIcon(int size) {
    Picture pic(size, size);
    fillVerticalGradient(pic, kSkyTop, kSkyBottom);
    const float side = static_cast<float>(size);
    const float cx = kCentreX * side, cy = kCentreY * side;
    addGlow(pic, cx, cy, kNebulaRadius * side, kNebula, 2.0f);
    // Blue dust over the glow, so the nebula is not a plain disc.
    Mask dust = tileableNoise(size, size, kNebulaCells, kNebulaOctaves, kNebulaSeed);
    fadeBorder(dust, size / 4);
    addMask(pic, dust, 0, 0, kDust * 0.35f);
    addGlow(pic, cx, cy, kCoreRadius * side, kStar, 1.5f);
    addStarRays(pic, cx, cy, kRayLength * side, kRays, kStar, kRaySeed);
    return pic;
}

} // namespace mediagen
