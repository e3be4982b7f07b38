#pragma once

// Words on the beat in Neurones: six fragments cut out of one picture that zoom in or out while
// they fade in and out, and three masked captions in the bottom-left corner, shown in turn.

#include "effects/layer2d.h"

#include <array>

struct Texture;

constexpr int kNeuroFragments = 6;
constexpr int kNeuroCaptions = 3;

class NeuroWords {
  public:
    NeuroWords();
    ~NeuroWords();
    NeuroWords(const NeuroWords&) = delete;
    NeuroWords& operator=(const NeuroWords&) = delete;

    // The cue of fragment 0 ... 5: it shows, fades in and zooms.
    void startFragment(int fragment);
    // The next caption flashes up and fades out over a second.
    void showNextCaption();
    // Fragments fade out once shown and disappear; captions disappear once faded.
    void update(float seconds);

    Texture* picture; // one reference held; the fragments borrow it
    std::array<Layer2D, kNeuroFragments> fragments;
    std::array<Layer2D, kNeuroCaptions> captions;
    int nextCaption = 0;
};
