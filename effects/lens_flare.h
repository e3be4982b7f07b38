#pragma once

// A camera lens flare on a light of a 3D scene: a glow on the light, eight short streaks around
// it and five ghost discs along the line from the light through the screen centre. Every frame
// nine segments are cast from the camera towards the light and eight points around it, and
// each part fades smoothly as the scene's geometry covers or uncovers it.

#include "effects/layer2d.h"

#include <array>
#include <string>

class Scene;
struct Light;

constexpr int kFlareSamples = 8;
constexpr int kFlareGhosts = 5;

class LensFlare {
  public:
    // The light is looked up by name; a scene without it ends the program with a message.
    LensFlare(Scene& scene, const std::string& lightName);
    LensFlare(const LensFlare&) = delete;
    LensFlare& operator=(const LensFlare&) = delete;

    // Once per frame, after the scene is drawn: measures, smooths and draws.
    void update();

    Scene& scene;
    Light& light;
    Layer2D glow;
    Layer2D streak;
    std::array<Layer2D, kFlareGhosts> ghosts;
    float lightX = 0.5f, lightY = 0.5f; // on screen at the last measure
    float centreVisibility = 1.0f, centreTarget = 1.0f;
    std::array<float, kFlareSamples> sampleVisibility;
    std::array<float, kFlareSamples> sampleTarget;

  private:
    void smooth();
    void measureAndDrawStreaks(float sx, float sy, float depth);
    void drawGhosts(float sx, float sy, float visibility);
};
