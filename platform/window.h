#pragma once

namespace platform {

// What the demo window asks for. The colour and depth sizes are the GL pixel-format
// request: the drawable gets at least the colour size and the largest depth size the driver
// offers up to `depthBits`.
struct WindowRequest {
    const char* title;
    int width;
    int height;
    int colourBits; // 32 or 16
    int depthBits;  // 32 or 16
};

// Creates the demo window at (0, 0) with a client area of width x height, not yet shown
// full screen. False when no window with a GL drawable can be made.
bool createWindow(const WindowRequest& request);
// Makes the window cover the whole desktop in the desktop's own mode; the picture is then
// scaled into it with its aspect kept. False when the platform refuses.
bool coverDesktop();
// True while the window shows the desktop's mode rather than a mode of its own size.
bool coversDesktop();
void destroyWindow();

// The demo window's handle once it exists (owner of message boxes), otherwise null: the
// system's own (an SDL window on Linux, a window handle on Windows), for the platform alone.
void* mainWindow();

// Pixels of the window's GL drawable.
void drawableSize(int* width, int* height);

void showCursor(bool shown);

} // namespace platform
