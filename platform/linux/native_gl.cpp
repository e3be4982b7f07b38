/*
 * Owns the demo window's OpenGL context, and reaches entry points and the buffer swap through SDL.
 * The window must exist before createNativeContext, and the context is released from the thread
 * before being deleted.
 */
#include "platform/native_gl.h"

#include "platform/linux/sdl_window.h"

#include <SDL.h>

namespace platform {

namespace {
SDL_GLContext g_context = nullptr;
} // namespace

bool createNativeContext() {
    g_context = SDL_GL_CreateContext(sdlWindow());
    if (!g_context) return false;
    SDL_GL_MakeCurrent(sdlWindow(), g_context);
    return true;
}

void deleteNativeContext() {
    if (!g_context) return;
    SDL_GL_MakeCurrent(sdlWindow(), nullptr);
    SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
}

void* nativeProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void swapNativeBuffers() { SDL_GL_SwapWindow(sdlWindow()); }

} // namespace platform
