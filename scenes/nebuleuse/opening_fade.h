#pragma once

// The black that opens the show: it clears from the screen's middle line outwards.

class Layer2D;

class OpeningFade {
  public:
    explicit OpeningFade(float seconds);
    ~OpeningFade();
    OpeningFade(const OpeningFade&) = delete;
    OpeningFade& operator=(const OpeningFade&) = delete;

    // Draws both halves and counts the time down; false once the time has run out.
    bool step(float seconds);

    Layer2D* layer; // owned: half the screen, black
    float remaining;
    float total;
};
