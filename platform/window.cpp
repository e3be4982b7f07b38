/*
 * Keeps one window pointer, initially null, behind a read-only accessor.
 */
#include "platform/window.h"

namespace platform {

namespace {
SDL_Window* g_mainWindow = nullptr;
}

SDL_Window* mainWindow() { return g_mainWindow; }

} // namespace platform
