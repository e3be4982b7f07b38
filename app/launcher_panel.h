#pragma once

#include "app/demo_settings.h"
#include "app/launcher_layout.h"

#include <cstdint>

// What a press on the launcher asks of the program.
struct LauncherRequest {
    enum Kind { None, Start, Quit, OpenPage, OpenText };
    Kind kind = None;
    const char* target = nullptr; // the page's address, or the text's file name
};

// The launcher's choices, and which pictures it shows lit, driven by the pointer over its
// action map. Buttons are numbered as in kLauncherButtons, slots as in LauncherSlot.
class LauncherPanel {
  public:
    // `actionMap` holds width x height values, rows top first; it must outlive the panel.
    LauncherPanel(const uint8_t* actionMap, int width, int height);

    // What the pixel (x, y) of the window is: a button's action, Body, or Nothing outside the
    // window or its shape.
    LauncherAction hitTest(int x, int y) const;
    // The pointer moved to (x, y) with the left button up: the button under it is lit with
    // its caption, and the chosen size stays marked.
    void pointerMoved(int x, int y);
    // The left button went down at (x, y): choices change; starting, quitting and opening are
    // left to the caller. Shift held while starting shows the portraits.
    LauncherRequest leftButtonDown(int x, int y, bool shift);
    // Writes the chosen size, colour depth and sound (and the portraits when asked) into
    // `settings`.
    void applySettings(DemoSettings& settings) const;

    bool lit(int button) const { return lit_[button]; }
    int slotImage(int slot) const { return slots_[slot]; }

    int resolution = 0; // 0, 1, 2: 640 x 480, 800 x 600, 1024 x 768
    bool trueColour = true;
    bool stereo = true;
    bool portraits = false;

  private:
    void clear();
    void light(LauncherAction action);
    void showCaption(LauncherAction action);
    void markResolution(LauncherAction over);

    const uint8_t* actionMap_;
    int width_;
    int height_;
    bool lit_[kLauncherButtonCount] = {};
    int slots_[kLauncherSlotCount] = {};
};
