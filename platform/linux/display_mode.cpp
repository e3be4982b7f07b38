/*
 * Lists the primary display's modes through SDL and takes the demo window in and out of full
 * screen. Each listed mode carries its SDL index, and switchDisplayMode fetches the mode again by
 * that index alone, whatever size the caller's copy holds.
 */
#include "platform/display_mode.h"

#include "platform/linux/sdl_window.h"

#include <SDL.h>

namespace platform {

namespace {
constexpr int kPrimaryDisplay = 0;
}

std::vector<DisplayMode> displayModes() {
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(kPrimaryDisplay);
    for (int number = 0; number < count; ++number) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(kPrimaryDisplay, number, &mode) != 0) break;
        modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)),
                         mode.refresh_rate, number});
    }
    return modes;
}

bool switchDisplayMode(const DisplayMode& wanted) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(kPrimaryDisplay, wanted.number, &mode) != 0) return false;
    // The exact enumerated mode: a plain full-screen request would let the platform pick a
    // "closest" mode of another size.
    if (SDL_SetWindowDisplayMode(sdlWindow(), &mode) != 0) return false;
    return SDL_SetWindowFullscreen(sdlWindow(), SDL_WINDOW_FULLSCREEN) == 0;
}

void desktopSize(int* width, int* height) {
    // Zeroed, so a failed query gives a size of 0x0.
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(kPrimaryDisplay, &mode);
    *width = mode.w;
    *height = mode.h;
}

void restoreDisplayMode() {
    // Flags of 0 mean windowed. Without a window there is nothing to restore.
    if (sdlWindow()) SDL_SetWindowFullscreen(sdlWindow(), 0);
}

} // namespace platform
