#pragma once

// Several copies of one layer whose glides are staggered in time, so that a moving or fading
// picture leaves a trail. Layer 0 owns the picture; the others borrow it.

#include "effects/layer2d.h"

#include <cstdint>

class Layer2DEcho {
  public:
    Layer2DEcho(int count, const char* fileName, uint32_t textureFlags, float width, float height);
    ~Layer2DEcho();
    Layer2DEcho(const Layer2DEcho&) = delete;
    Layer2DEcho& operator=(const Layer2DEcho&) = delete;

    void hideAll();
    void showAll();
    void setCentreAll(float x, float y);
    void setScaleAll(float s);
    void setScaleXAll(float s);
    // The blend mode of every copy's material, registered with the renderer.
    void setModeAll(int32_t mode);

    // Copy i glides over seconds + i x (spread - 1) x seconds / count; each copy carries
    // gain / count of the opacity.
    void fadeAll(float from, float to, float seconds);
    void glideXAll(float from, float to, float seconds);
    void glideYAll(float from, float to, float seconds);
    void glideScaleXAll(float from, float to, float seconds);
    void glideScaleYAll(float from, float to, float seconds);

    bool isFading() const;
    // One batch on layer 0's material holding every copy, in index order.
    void drawAll(float seconds);

    Layer2D** layers; // owned
    int count;
    float gain = 1.0f;
    float alphaSpread = 2.0f;
    float xSpread = 2.0f;
    float ySpread = 2.0f;
    float scaleXSpread = 2.0f;
    float scaleYSpread = 2.0f;

  private:
    float staggered(int i, float spread, float seconds) const;
};
