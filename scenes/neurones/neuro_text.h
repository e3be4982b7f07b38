#pragma once

// The text layers of Neurones: a scrolling bar on the left, a torn column of text scrolling and
// flickering, a young neuron rising from the bottom again and again, and clean columns of text
// falling one after another at random places on the right.

#include "effects/layer2d.h"

class NeuroText {
  public:
    NeuroText();

    // Draws the four layers and starts each finished fall or rise again.
    void update(float seconds);

    Layer2D bar;
    Layer2D cleanText;
    Layer2D destroyedText;
    Layer2D children;
    float time = 0.0f;

  private:
    void dropCleanText(float left);
    void raiseChildren(float seconds);
};
