#pragma once

// Words that cross the screen in pairs, each word of a pair going the other way, at a new
// random size, line and speed on every crossing: the first three pairs sideways, the last two
// up and down; and the caption in the bottom-left corner.

class Layer2D;

constexpr int kWordPairs = 5;
constexpr int kSidewaysPairs = 3;

class DriftingWords {
  public:
    DriftingWords();
    ~DriftingWords();
    DriftingWords(const DriftingWords&) = delete;
    DriftingWords& operator=(const DriftingWords&) = delete;

    // Every word whose crossing is over starts a new one (three draws from the show's
    // generator), then all are drawn, then the caption.
    void update(float seconds);
    // Every word and the caption fade out over `seconds`.
    void fadeOut(float seconds);

    Layer2D* words[kWordPairs][2]; // owned; [pair][0] holds the picture, [pair][1] borrows it
    Layer2D* caption;              // owned
};
