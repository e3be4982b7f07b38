/*
 * Looks through the display's modes for one of the wanted size and switches to it, and gives the
 * old mode back on leaving.
 */
#include "app/full_screen.h"

#include "platform/display_mode.h"
#include "platform/errors.h"

#include <cstdio>

namespace {
constexpr int kPreferredDepths[] = {32, 24, 16};
constexpr int kAnyDepth = 0;
} // namespace

bool showFullScreen(int width, int height) {
    const std::vector<platform::DisplayMode> modes = platform::displayModes();
    // Depth is the outer loop, so a 32-bit mode late in the list still wins over a 16-bit one at
    // its head.
    for (int depth : {kPreferredDepths[0], kPreferredDepths[1], kPreferredDepths[2], kAnyDepth}) {
        for (const platform::DisplayMode& mode : modes) {
            if (mode.width != width || mode.height != height) continue;
            if (depth != kAnyDepth && mode.bitsPerPixel != depth) continue;
            if (platform::switchDisplayMode(mode)) return true;
            showError("It's Impossible To change de resolution du con.\n");
            return false;
        }
    }
    std::fprintf(stderr, "No %dx%d display mode: the picture is scaled to the desktop.\n", width,
                 height);
    return false;
}

void leaveFullScreen() { platform::restoreDisplayMode(); }
