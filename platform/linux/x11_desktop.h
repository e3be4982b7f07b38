#pragma once

#include "platform/desktop_photo.h"

struct SDL_Window;

namespace platform {

// Reads the root window of the window's X display into `photo`: what the screen shows now,
// the window included if it is mapped. The buffer is reallocated only when the desktop's pixel
// count changes. False when the display is no X11 one or refuses the read.
bool readRootWindow(SDL_Window* window, DesktopPhoto& photo);

} // namespace platform
