/*
 * Keeps the demo's one SDL window and the flag that tells whether it covers the desktop, both
 * shared by the functions here. createWindow must succeed before coverDesktop or drawableSize have
 * a window to work on, and destroyWindow clears both values so that a new window starts uncovered.
 */
#include "platform/window.h"

#include "platform/linux/sdl_window.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_Window* g_mainWindow = nullptr;
bool g_coversDesktop = false;

// Depth sizes tried in turn: a GL drawable that cannot meet a size is refused outright.
constexpr int kDepthFallbacks[] = {32, 24, 16};

// SDL reads these attributes when a window is created, so they are set before each attempt. 32
// colour bits ask for 8-8-8, 16 ask for 5-6-5.
void requestPixelFormat(int colourBits, int depthBits) {
    const int channelBits = colourBits >= 32 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channelBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, colourBits >= 32 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channelBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
}

} // namespace

bool createWindow(const WindowRequest& request) {
    for (int depthBits : kDepthFallbacks) {
        // With 16 requested, 32 and 24 are skipped and one attempt is made.
        if (depthBits > request.depthBits) continue;
        requestPixelFormat(request.colourBits, depthBits);
        g_mainWindow =
            SDL_CreateWindow(request.title, 0, 0, request.width, request.height, SDL_WINDOW_OPENGL);
        if (g_mainWindow) return true;
    }
    return false;
}

bool coverDesktop() {
    if (SDL_SetWindowFullscreen(g_mainWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    g_coversDesktop = true;
    return true;
}

bool coversDesktop() { return g_coversDesktop; }

void destroyWindow() {
    if (!g_mainWindow) return;
    SDL_DestroyWindow(g_mainWindow);
    g_mainWindow = nullptr;
    g_coversDesktop = false;
}

void* mainWindow() { return g_mainWindow; }

SDL_Window* sdlWindow() { return g_mainWindow; }

void drawableSize(int* width, int* height) { SDL_GL_GetDrawableSize(g_mainWindow, width, height); }

void showCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

} // namespace platform
