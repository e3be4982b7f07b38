#pragma once

// Oeil's words and titles: single words sliding in from the left and from the top on the
// beat (each an echo that trails behind it), two titles that zoom and flash in steps, dots
// that shoot out with each left word, and a large text faded in behind everything.

#include "data/media_names.h"

#include <array>

class Layer2D;
class Layer2DEcho;

constexpr int kOeilDots = 4;

class WordShow {
  public:
    WordShow(); // every picture loaded, every word hidden just off the screen
    ~WordShow();
    WordShow(const WordShow&) = delete;
    WordShow& operator=(const WordShow&) = delete;

    // The current word slides out and the word three further on slides in: from the left
    // (with the dots) or from the top.
    void leftStep();
    void topStep();
    // Steps 1 ... 4 of "revive" and 1 ... 5 of the trash title.
    void reviveStep(int step);
    void trashStep(int step);
    // The large text fades in over `seconds`.
    void textFade(float seconds);

    // Titles, words (left then top, by index), dots, then the large text.
    void update(float seconds);

    Layer2DEcho* revive;
    bool reviveDone = false;
    Layer2DEcho* trash;
    bool trashDone = false;
    std::array<Layer2DEcho*, kOeilWords> topWords{};
    int topIndex = 0;
    std::array<Layer2DEcho*, kOeilWords> leftWords{};
    int leftIndex = 0;
    Layer2D* text;
    std::array<Layer2D*, kOeilDots> dots{}; // dot 0 owns the picture
};
