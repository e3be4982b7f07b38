#pragma once

// Couple's texts: two lines crawling across the main view behind the couple, a vertical strip
// scrolling up through its first seconds, a vertical word and its echo gliding up the front
// view, and the "Again" title that grows, fades in and out over both views.

class Layer2D;

// The length of the "Again" sequence, seconds.
constexpr float kAgainSeconds = 6.56f;

class CoupleTexts {
  public:
    CoupleTexts();
    ~CoupleTexts();
    CoupleTexts(const CoupleTexts&) = delete;
    CoupleTexts& operator=(const CoupleTexts&) = delete;

    // The strip scrolls from below the screen to above it; called on the scene's first frame.
    void startStrip();
    // Main view: a line that has finished crawling starts again from its side, then both are
    // drawn; the strip is drawn over the scene until it has scrolled out.
    void drawCrawls(float seconds);
    void drawStrip(float seconds);
    // Front view: the gliding word and its echo.
    void drawRevive(float seconds);
    // The title appears, drifts up, grows and fades in; half-way it starts fading out.
    void startAgain();
    void drawAgain(float seconds);

    Layer2D* sub;        // crawls right to left
    Layer2D* nihil;      // crawls left to right
    Layer2D* corres;     // the vertical strip
    Layer2D* revive;     // the vertical word
    Layer2D* reviveEcho; // borrows revive's picture
    Layer2D* again;
    float againTimer = 0;        // seconds left before the fade-out
    bool againFadingOut = false; // the fade-out has started
};
