#pragma once

#include "platform/events.h"

// The window the show plays in: full screen in the chosen mode, or a window of that size.
class DemoWindow {
  public:
    DemoWindow();

    // Initialises, runs the show in the first paint and tears down; returns when the window
    // is gone.
    void runModal();

    // Handles one window event: Escape and closing stop the show, Space saves a screenshot.
    void handleEvent(platform::WindowEvent event);

    int screenshotCounter = 0;
    bool startPending = false;

  private:
    void initialise();
    void paint();
    void destroy();
};

// Handles at most one waiting window event; returns at once when none waits.
void pumpMessage();
