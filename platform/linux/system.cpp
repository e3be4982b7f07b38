#include "platform/system.h"

#include "platform/display_loss.h"
#include "platform/linux/heap_policy.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The demo reads key releases, the window's close and the quit request only. Everything
// else is dropped at the source, so a moving mouse cannot queue up in front of a key that
// the one-event-per-pass pump must reach.
constexpr SDL_EventType kUnusedEvents[] = {
    SDL_KEYDOWN,
    SDL_TEXTINPUT,
    SDL_TEXTEDITING,
    SDL_MOUSEMOTION,
    SDL_MOUSEBUTTONDOWN,
    SDL_MOUSEBUTTONUP,
    SDL_MOUSEWHEEL,
    SDL_FINGERDOWN,
    SDL_FINGERUP,
    SDL_FINGERMOTION,
    SDL_MULTIGESTURE,
    SDL_DOLLARGESTURE,
    SDL_JOYAXISMOTION,
    SDL_JOYBALLMOTION,
    SDL_JOYHATMOTION,
    SDL_JOYBUTTONDOWN,
    SDL_JOYBUTTONUP,
    SDL_CONTROLLERAXISMOTION,
    SDL_CONTROLLERBUTTONDOWN,
    SDL_CONTROLLERBUTTONUP,
    SDL_DROPFILE,
    SDL_DROPTEXT,
    SDL_DROPBEGIN,
    SDL_DROPCOMPLETE,
    SDL_AUDIODEVICEADDED,
    SDL_AUDIODEVICEREMOVED,
    SDL_SENSORUPDATE,
    SDL_KEYMAPCHANGED,
    SDL_CLIPBOARDUPDATE,
    SDL_SYSWMEVENT,
};

constexpr const char* kX11Driver = "x11";

bool g_started = false;

void stopPlatform() { SDL_Quit(); }

} // namespace

bool startPlatform() {
    if (g_started) return true;
    keepFreedHeapMemory();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    g_started = true;
    // SDL_Quit leaves fullscreen and restores the desktop's display mode.
    std::atexit(stopPlatform);
    for (SDL_EventType type : kUnusedEvents)
        SDL_EventState(type, SDL_IGNORE);
    SDL_StopTextInput();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), kX11Driver) == 0) watchDisplayLoss();
    return true;
}

const char* lastError() { return SDL_GetError(); }

void setLastError(const char* text) { SDL_SetError("%s", text); }

} // namespace platform
