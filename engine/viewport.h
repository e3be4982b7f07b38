#pragma once

#include <cstdint>

// Screen rectangle of a view: the right and bottom pixel edges, and the scale (half the
// extent) and centre that map projected coordinates to pixels.
struct Viewport {
    int32_t right;
    int32_t bottom;
    float scaleX;
    float scaleY;
    float centreX;
    float centreY;
};

// (width − 1, height − 1) as edges; scale and centre are both ((width − 1)/2, (height − 1)/2).
Viewport viewportForScreen(int width, int height);

constexpr float kDefaultAlphaReference = 0.1f;

// What the Renderer draws a scene with; the scenes keep one and hand it over every frame.
struct ViewState {
    Viewport viewport;
    float alphaReference = kDefaultAlphaReference;
    int32_t sortTransparent = 1;
};

// A pushed view state (the Renderer's viewport stack); records come from the pools.
struct SavedViewState {
    ViewState state;
    SavedViewState* next = nullptr;
};
