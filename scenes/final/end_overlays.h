#pragma once

// The pictures over the end of the show: the group's web address with the flash it comes in
// with, the end scroll rising through the screen, and the black that fades everything out.

class Layer2D;

class EndOverlays {
  public:
    EndOverlays(); // every one hidden
    ~EndOverlays();
    EndOverlays(const EndOverlays&) = delete;
    EndOverlays& operator=(const EndOverlays&) = delete;

    // The address fades in in a second while its flash fades out.
    void showAddress();
    // The scroll rises from just below the screen to just above it.
    void startScroll(float seconds);
    void fadeToBlack(float seconds);

    // In this order; the flash is hidden once its fade is over.
    void draw(float seconds);

    Layer2D* address;
    Layer2D* flash;
    Layer2D* scroll;
    Layer2D* black;
};
