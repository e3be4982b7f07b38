#pragma once

#include <vector>

namespace platform {

struct DisplayMode {
    int width;
    int height;
    int bitsPerPixel;
    int refreshRate;
    int number; // the mode's place in the primary display's enumeration
};

// The primary display's modes in the platform's enumeration order.
std::vector<DisplayMode> displayModes();
// Shows the demo window full screen in that mode. False when the change is refused.
bool switchDisplayMode(const DisplayMode& mode);
// The desktop's own size on the primary display.
void desktopSize(int* width, int* height);
// Leaves full screen: the desktop gets its own mode back.
void restoreDisplayMode();

} // namespace platform
