#pragma once

// Instrument pieces that slide in at the left with the first inset window: three dots that
// grow or shrink, four vertical and three horizontal bars that glide, all fading out 4 s later.

class Layer2D;

constexpr int kSideBarLayers = 10; // 3 dots, 4 vertical bars, 3 horizontal bars

class SideBars {
  public:
    SideBars();
    ~SideBars();
    SideBars(const SideBars&) = delete;
    SideBars& operator=(const SideBars&) = delete;

    // Every piece shown at its place and set gliding for 5 s.
    void show();
    void update(float seconds);

    Layer2D* layers[kSideBarLayers]; // owned; the first of each kind holds the picture
    bool faded = false;
    float timer = -1000.0f;
};
