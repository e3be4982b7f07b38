#pragma once

// A picture-in-picture window: rectangle outlines close in on the window's place while a white
// flash there fades in; then the scene is shown from the window's camera, inside the camera's
// viewport, for a while; then the flash collapses sideways as the outlines fly apart. A closed
// window stays invisible until it is freed.

#include "effects/glide.h"

class Layer2D;
class Scene;
struct Camera;

constexpr int kInsetOutlines = 18;

struct InsetOutline {
    Glide angle, width, height, alpha;    // width and height in screen fractions
    float centreX = 0.0f, centreY = 0.0f; // screen fractions from the top-left
};

class InsetWindow {
  public:
    // For `camera` (whose viewport says where the window is) in `scene`.
    InsetWindow(Scene& scene, Camera& camera, float opening, float showing, float closing);
    ~InsetWindow();
    InsetWindow(const InsetWindow&) = delete;
    InsetWindow& operator=(const InsetWindow&) = delete;

    void update(float seconds);
    bool closed() const { return closing_; }

    InsetOutline outlines[kInsetOutlines];
    Scene& scene;
    Camera& camera;
    Layer2D* flash; // owned
    bool opening = true;
    float openingTimer;
    float showingTimer;
    float showingSeconds;
    float closingSeconds;

  private:
    // Each outline glides from its own start (at index-dependent sizes and angles) towards
    // the window over a share of `seconds`, or the other way when `closing`.
    void glideOutlines(float seconds, bool closing);
    void drawFlash(float seconds, bool hideWhenFaded);
    void showScene(float seconds);
    void drawOutlines(float seconds);

    bool closing_ = false;
};
