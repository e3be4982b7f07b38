#pragma once

#include <windows.h>

namespace platform {

// The Windows side's own view of the demo window, for the units that draw in it, change its
// mode and read its messages.
HWND demoWindow();
// The window's device context, which keeps the GL pixel format for the window's life.
HDC demoDeviceContext();

// The demo window as full screen wants it: popup style alone, topmost, covering the screen's
// current size.
void fillScreen();

// The window's procedure reports a close request here (the window stays until the program
// destroys it); nextWindowEvent passes it on.
void noteCloseRequest();

} // namespace platform
