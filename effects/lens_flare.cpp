#include "effects/lens_flare.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/screen_point.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "platform/errors.h"

namespace {

constexpr uint32_t kGlowTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kStreakTextureFlags = TextureFlags::Linear;
constexpr float kLayerStep = 1.0f;   // the layers never glide: any step will do
constexpr float kShownAbove = 0.05f; // a part fainter than this is not drawn
constexpr float kCentreEase = 2.0f;  // each frame closes half the gap to the measure ...
constexpr float kSampleEase = 3.0f;  // ... or a third of it for the samples
constexpr float kDiagonalOffset = 0.07070313f;

enum class StreakLength { Visibility, Fixed };

// The eight sample points around the light and the streak drawn for each.
struct Sample {
    float dx, dy; // screen offset of the sample point from the light
    float angle;  // of the streak, radians
    StreakLength length;
    float cx, cy; // centre offset: ± half the streak along x or y, or a fixed diagonal
};

// clang-format off
const Sample kSamples[kFlareSamples] = {
    {-1.0f / 64, 0,           0.0f,         StreakLength::Visibility, -1, 0},
    {+1.0f / 64, 0,           kPi,          StreakLength::Visibility, +1, 0},
    {0,          -1.0f / 48,  kPi * -0.5f,  StreakLength::Visibility, 0, -1},
    {0,          +1.0f / 48,  kPi * 0.5f,   StreakLength::Visibility, 0, +1},
    {-1.0f / 128, -1.0f / 96, kPi * -0.25f, StreakLength::Fixed, -kDiagonalOffset, -kDiagonalOffset},
    {+1.0f / 128, -1.0f / 96, kPi * 1.25f,  StreakLength::Fixed, +kDiagonalOffset, -kDiagonalOffset},
    {-1.0f / 128, +1.0f / 96, kPi * 0.25f,  StreakLength::Fixed, -kDiagonalOffset, +kDiagonalOffset},
    {+1.0f / 128, +1.0f / 96, kPi * -1.25f, StreakLength::Fixed, +kDiagonalOffset, +kDiagonalOffset},
};
// clang-format on

enum class GhostScale { Half, Own };

// A ghost sits at the light + along × (screen centre − light). Its scale is a jitter of up to
// 0.05 plus (f + 1) / 2, or plus its own f × perBrightness + base, f the ghosts' brightness.
struct Ghost {
    const char* picture;
    float along;
    GhostScale scale;
    float perBrightness, base;
};

const Ghost kGhosts[kFlareGhosts] = {
    {"Datas\\meshes\\neurones\\lens1.jpg", 2.0f, GhostScale::Own, 0.7f, 0.3f},
    {"Datas\\meshes\\neurones\\lens2.jpg", 1.0f, GhostScale::Half, 0, 0},
    {"Datas\\meshes\\neurones\\lens3.jpg", 3.0f, GhostScale::Own, 0.6f, 0.4f},
    {"Datas\\meshes\\neurones\\lens4.jpg", -1.5f, GhostScale::Half, 0, 0},
    {"Datas\\meshes\\neurones\\lens5.jpg", -1.2f, GhostScale::Half, 0, 0},
};

Light& namedLight(Scene& scene, const std::string& name) {
    Light* light = scene.findLight(name);
    if (!light) fatalError(("The lens flare finds no light \"" + name + "\" in its scene").c_str());
    return *light;
}

// Places the layer directly (no glide) and draws it.
void drawAt(Layer2D& layer, float x, float y, float alpha) {
    layer.x = x;
    layer.y = y;
    layer.alpha = alpha;
    layer.draw(kLayerStep);
}

} // namespace

LensFlare::LensFlare(Scene& flareScene, const std::string& lightName)
    : scene(flareScene), light(namedLight(flareScene, lightName)),
      glow("Datas\\meshes\\neurones\\BFlare.jpg", kGlowTextureFlags, 0, 0),
      streak("Datas\\meshes\\neurones\\FlarePart.jpg", kStreakTextureFlags, 0, 0),
      ghosts{{{kGhosts[0].picture, kGlowTextureFlags, 0, 0},
              {kGhosts[1].picture, kGlowTextureFlags, 0, 0},
              {kGhosts[2].picture, kGlowTextureFlags, 0, 0},
              {kGhosts[3].picture, kGlowTextureFlags, 0, 0},
              {kGhosts[4].picture, kGlowTextureFlags, 0, 0}}} {
    sampleVisibility.fill(1.0f);
    sampleTarget.fill(1.0f);
    for (Layer2D* layer : {&glow, &streak})
        changeBlendMode(*layer->material, kBlendAlphaAdd);
    for (Layer2D& ghost : ghosts)
        changeBlendMode(*ghost.material, kBlendAlphaAdd);
}

void LensFlare::smooth() {
    centreVisibility += (centreTarget - centreVisibility) / kCentreEase;
    for (int i = 0; i < kFlareSamples; ++i)
        sampleVisibility[i] += (sampleTarget[i] - sampleVisibility[i]) / kSampleEase;
}

void LensFlare::measureAndDrawStreaks(float sx, float sy, float depth) {
    const Camera& camera = *scene.currentCamera;
    for (int i = 0; i < kFlareSamples; ++i) {
        const Sample& s = kSamples[i];
        const Vec3 point = camera.screenToWorld(sx + s.dx, sy + s.dy, depth);
        sampleTarget[i] = scene.segmentHitsAnything(camera.eye, point) ? 0.0f : 1.0f;
        const float v = sampleVisibility[i];
        if (v <= kShownAbove) continue;
        streak.angle = s.angle;
        float cx = s.cx, cy = s.cy;
        if (s.length == StreakLength::Visibility) {
            // the streak's bright end sits on the light; it grows as the sample clears
            streak.scaleX = (v + 1.0f) / 2.0f;
            const float half = streak.scaleX * streak.baseWidth / 2.0f;
            cx *= half;
            cy *= half;
        } else {
            streak.scaleX = 1.0f;
        }
        drawAt(streak, sx + cx, sy + cy, v);
    }
}

void LensFlare::drawGhosts(float sx, float sy, float visibility) {
    const Camera& camera = *scene.currentCamera;
    const Vec3 towardsEye = normalise(camera.eye - light.position);
    const float f = -dot(towardsEye, camera.direction) * visibility;
    if (f <= 0.0f) return; // the camera looks away from the light
    const float ax = 0.5f - sx, ay = 0.5f - sy;
    const float half = (f + 1.0f) / 2.0f;
    for (int i = 0; i < kFlareGhosts; ++i) {
        const Ghost& g = kGhosts[i];
        const float jitter = showRandUnit() * 0.05f;
        const float share = g.scale == GhostScale::Half ? half : f * g.perBrightness + g.base;
        Layer2D& ghost = ghosts[i];
        ghost.scaleX = ghost.scaleY = jitter + share;
        drawAt(ghost, sx + g.along * ax, sy + g.along * ay, f);
    }
}

void LensFlare::update() {
    Scene* previous = setCurrentScene(&scene);
    ScreenPoint at{};
    const bool inFront = projectToScreen(*scene.currentCamera, light.position, at);
    // the measures of the previous frame are eased in before anything is measured
    smooth();
    float samples = 0.0f;
    for (float v : sampleVisibility)
        samples += v;
    if (!inFront) {
        centreTarget = 0.0f;
        sampleTarget.fill(0.0f);
        setCurrentScene(previous);
        return;
    }
    lightX = at.x;
    lightY = at.y;
    measureAndDrawStreaks(at.x, at.y, at.depth);
    const Camera& camera = *scene.currentCamera;
    centreTarget = scene.segmentHitsAnything(camera.eye, light.position) ? 0.0f : 1.0f;
    if (centreVisibility > kShownAbove) {
        drawAt(glow, at.x, at.y, (samples / kFlareSamples + centreVisibility) / 2.0f);
    }
    drawGhosts(at.x, at.y, (centreVisibility + samples) / (kFlareSamples + 1));
    setCurrentScene(previous);
}
