/*
 * Runs the launcher's borderless SDL window: its creation, its picture, its photograph of the
 * desktop and its events. All of it works on the single g_launcher, which openLauncherWindow fills
 * and closeLauncherWindow resets. nextLauncherEvent blocks for an SDL event, merges runs of
 * pointer moves and translates the result; events of no interest come back as None, so callers
 * must expect that too. photographDesktop hides the window, and it stays hidden until
 * showLauncher.
 */
#include "platform/launcher_window.h"

#include "platform/linux/x11_desktop.h"
#include "platform/system.h"

#include <SDL.h>
#include <cstring>

namespace platform {

namespace {

constexpr const char* kX11Driver = "x11";
// The windows that hiding the launcher uncovers redraw themselves in their own time.
constexpr Uint32 kRedrawWaitMs = 100;
constexpr SDL_EventType kPointerEvents[] = {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN};

struct LauncherWindow {
    SDL_Window* window = nullptr;
    int width = 0;
    int height = 0;
    BodyTest body = nullptr;
    void* user = nullptr;
    bool hiddenForPhoto = false; // until the focus comes back after a photograph
};

LauncherWindow g_launcher;

SDL_HitTestResult hitTest(SDL_Window*, const SDL_Point* point, void*) {
    return g_launcher.body(point->x, point->y, g_launcher.user) ? SDL_HITTEST_DRAGGABLE
                                                                : SDL_HITTEST_NORMAL;
}

// The switch is SDL's own and covers the whole program, not one window; closing the launcher
// therefore turns pointer events off for the demo window as well.
void acceptPointerEvents(int state) {
    for (SDL_EventType type : kPointerEvents)
        SDL_EventState(type, state);
}

LauncherEvent windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return {LauncherInput::Closed};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Hiding the window for a photograph takes its focus too; that loss comes as None, so the
        // caller does not take it for a switch to another window.
        return {g_launcher.hiddenForPhoto ? LauncherInput::None : LauncherInput::Deactivated};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        g_launcher.hiddenForPhoto = false;
        return {LauncherInput::Activated};
    case SDL_WINDOWEVENT_RESTORED:
        return {LauncherInput::Activated};
    case SDL_WINDOWEVENT_MOVED:
        return {LauncherInput::Moved};
    case SDL_WINDOWEVENT_EXPOSED:
        return {LauncherInput::Exposed};
    default:
        return {};
    }
}

LauncherEvent translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return {LauncherInput::Closed};
    case SDL_WINDOWEVENT:
        return windowEvent(event.window);
    case SDL_KEYUP:
        return {event.key.keysym.sym == SDLK_ESCAPE ? LauncherInput::EscapeUp
                                                    : LauncherInput::None};
    case SDL_MOUSEMOTION:
        return {LauncherInput::PointerMove, event.motion.x, event.motion.y,
                (event.motion.state & SDL_BUTTON_LMASK) != 0};
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return {};
        return {LauncherInput::LeftButtonDown, event.button.x, event.button.y, true,
                (SDL_GetModState() & KMOD_SHIFT) != 0};
    default:
        return {};
    }
}

// The next waiting event, if it is a pointer move too, replaces this one.
bool nextIsPointerMove() {
    // Peeks without removing, and looks only at the head of the queue. With move, move, press,
    // move waiting, the first two merge but the press stops the run, so it keeps its place between
    // the moves.
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_MOUSEMOTION;
}

} // namespace

bool launcherDisplayAvailable() {
    // The platform is started first because SDL has no current video driver to name until its
    // video part runs.
    return startPlatform() && std::strcmp(SDL_GetCurrentVideoDriver(), kX11Driver) == 0;
}

bool openLauncherWindow(const char* title, int width, int height, BodyTest body, void* user) {
    if (!startPlatform()) return false;
    g_launcher = {};
    g_launcher.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!g_launcher.window) return false;
    g_launcher.width = width;
    g_launcher.height = height;
    g_launcher.body = body;
    g_launcher.user = user;
    // hitTest calls the body test through g_launcher, so body and user are set before it is
    // installed.
    SDL_SetWindowHitTest(g_launcher.window, hitTest, nullptr);
    acceptPointerEvents(SDL_ENABLE);
    return true;
}

void closeLauncherWindow() {
    if (!g_launcher.window) return;
    acceptPointerEvents(SDL_IGNORE);
    SDL_DestroyWindow(g_launcher.window);
    g_launcher = {};
    // Nothing meant for the launcher may reach the demo window.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool photographDesktop(DesktopPhoto& photo) {
    // A window not on screen covers nothing, so it needs neither hiding nor the wait.
    if (SDL_GetWindowFlags(g_launcher.window) & SDL_WINDOW_SHOWN) {
        g_launcher.hiddenForPhoto = true;
        SDL_HideWindow(g_launcher.window);
        SDL_Delay(kRedrawWaitMs);
    }
    return readRootWindow(g_launcher.window, photo);
}

void showLauncher(const uint32_t* frame) {
    SDL_ShowWindow(g_launcher.window);
    SDL_RaiseWindow(g_launcher.window);
    showLauncherFrame(frame);
}

void showLauncherFrame(const uint32_t* frame) {
    // The frame's fourth byte is no opacity: the window shows every pixel as it is.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame), g_launcher.width, g_launcher.height, 32,
        g_launcher.width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
    // The window's surface belongs to SDL and is asked for at every frame, as a change of the
    // window's size makes an earlier one invalid.
    SDL_Surface* window = SDL_GetWindowSurface(g_launcher.window);
    if (picture && window) {
        SDL_BlitSurface(picture, nullptr, window, nullptr);
        SDL_UpdateWindowSurface(g_launcher.window);
    }
    // Frees only the wrapper: the surface was made around the caller's pixels, which stay the
    // caller's.
    SDL_FreeSurface(picture);
}

void minimiseLauncher() { SDL_MinimizeWindow(g_launcher.window); }

void launcherPosition(int* left, int* top) { SDL_GetWindowPosition(g_launcher.window, left, top); }

LauncherEvent nextLauncherEvent() {
    SDL_Event event;
    // A failed wait counts as closing, so a caller looping until Closed comes to an end.
    if (!SDL_WaitEvent(&event)) return {LauncherInput::Closed};
    while (event.type == SDL_MOUSEMOTION && nextIsPointerMove())
        SDL_PollEvent(&event);
    return translate(event);
}

} // namespace platform
