#pragma once

#include "platform/desktop_photo.h"

#include <cstdint>

namespace platform {

// What happened to the launcher's window.
enum class LauncherInput {
    None,
    Closed,         // the window manager closed it, or the program was asked to quit
    EscapeUp,       // a key release, not the press
    PointerMove,    // x, y, leftButton
    LeftButtonDown, // x, y, shift; not sent where a press starts a drag of the window
    Deactivated,    // another window took the focus
    Activated,      // the window got the focus back, or was restored from its icon
    Moved,          // dragged to another place
    Exposed,        // its picture must be shown again
};

struct LauncherEvent {
    LauncherInput input = LauncherInput::None;
    int x = 0; // the pointer in the window's pixels
    int y = 0;
    bool leftButton = false; // held during the move
    bool shift = false;      // held at the press
};

// Says whether a pixel of the window is part of its body, by which the window is dragged.
using BodyTest = bool (*)(int x, int y, void* user);

// True when the display is an X11 one, whose desktop the launcher can photograph.
bool launcherDisplayAvailable();

// Creates the launcher's borderless window of width x height, centred on the desktop, not yet
// shown. Pointer moves and presses reach nextLauncherEvent while it exists;
// a press on the body drags the window. False when the window cannot be made.
bool openLauncherWindow(const char* title, int width, int height, BodyTest body, void* user);
void closeLauncherWindow();

// Reads the desktop with the launcher out of the picture: the window is hidden (and the
// windows under it given a moment to redraw) while the screen is read. The loss of focus
// this causes is not reported. showLauncher brings the window back.
bool photographDesktop(DesktopPhoto& photo);
// Shows the window above the others, with the focus, and `frame` in it.
void showLauncher(const uint32_t* frame);
// Shows `frame` (width x height pixels, blue-green-red-x bytes, rows top first) in the window.
void showLauncherFrame(const uint32_t* frame);
void minimiseLauncher();
// The window's top-left corner on the desktop.
void launcherPosition(int* left, int* top);

// Waits for the next event of the launcher's window. Consecutive pointer moves come as one.
LauncherEvent nextLauncherEvent();

} // namespace platform
