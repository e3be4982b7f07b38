#pragma once

// Cils' background: a full-screen picture multiplied by a second texture laid on the inside of
// a cylinder of radius 800 around the view axis, so the screen looks down a tunnel whose walls
// scroll towards the viewer. It can dim to black and then stops drawing.

#include "engine/camera.h"

#include <vector>

struct Material;
struct ScreenQuad;
struct Texture;

constexpr int kTunnelGridSide = 41; // grid entries per row and column

struct TunnelGridEntry {
    float x, y;   // screen fractions
    float s1, t1; // the background's texture coordinates
    float s2, t2; // the tunnel's, recomputed every frame
};

class TunnelBackdrop {
  public:
    TunnelBackdrop(const char* backgroundPicture, const char* tunnelPicture);
    ~TunnelBackdrop();
    TunnelBackdrop(const TunnelBackdrop&) = delete;
    TunnelBackdrop& operator=(const TunnelBackdrop&) = delete;

    // `seconds` after the last update: the scroll moves on, the tunnel coordinates follow the
    // camera, and the grid is drawn (dimmed while fading; not at all once faded out).
    void update(float seconds);
    // Dims to black over `seconds`, then stops drawing for good.
    void startFade(float seconds);

    Texture* background; // one reference held each
    Texture* tunnel;
    Material* material; // "partMat", owned
    ScreenQuad* quad;   // owned
    Camera camera;      // "ploum"
    std::vector<TunnelGridEntry> grid;
    float scroll = 0.0f;
    bool fading = false;
    float fadeDuration = 0.0f;
    float fadeTimer = 0.0f;

  private:
    void mapTunnel();
    void drawGrid();
};
