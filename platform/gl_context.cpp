#include "platform/gl_context.h"

#include "platform/gl_table.h"
#include "platform/letterbox.h"
#include "platform/window.h"

#include <SDL.h>

namespace platform {

namespace {
SDL_GLContext g_context = nullptr;
const char* g_extensionsOverride = nullptr;
} // namespace

bool createGlContext(int width, int height, bool offscreenPicture) {
    g_context = SDL_GL_CreateContext(mainWindow());
    if (!g_context) return false;
    SDL_GL_MakeCurrent(mainWindow(), g_context);
    int drawableWidth = 0;
    int drawableHeight = 0;
    drawableSize(&drawableWidth, &drawableHeight);
    // A full-screen change may not have reached the drawable yet: covering the desktop always
    // takes the off-screen picture.
    const bool sizeDiffers = drawableWidth != width || drawableHeight != height;
    if ((offscreenPicture || coversDesktop() || sizeDiffers) && !startLetterbox(width, height))
        return false;
    // The drawable may have been sized before a full-screen change settled: draw into the
    // demo's own rectangle whatever the default viewport became.
    gl().viewport(0, 0, width, height);
    return true;
}

void releaseGlContext() {
    if (!g_context) return;
    stopLetterbox();
    SDL_GL_MakeCurrent(mainWindow(), nullptr);
    SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
    forgetGlExtensions();
}

const char* glExtensions() {
    if (g_extensionsOverride) return g_extensionsOverride;
    return reinterpret_cast<const char*>(gl().getString(GL_EXTENSIONS));
}

void overrideGlExtensions(const char* extensions) { g_extensionsOverride = extensions; }

void* glProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void swapBuffers() {
    if (letterboxActive()) {
        int drawableWidth = 0;
        int drawableHeight = 0;
        drawableSize(&drawableWidth, &drawableHeight);
        showLetterbox(drawableWidth, drawableHeight);
    }
    gl().swapWindow();
}

} // namespace platform
