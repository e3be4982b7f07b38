#include "platform/gl_context.h"

#include "platform/gl_table.h"
#include "platform/letterbox.h"
#include "platform/native_gl.h"
#include "platform/window.h"

namespace platform {

namespace {
bool g_contextMade = false;
const char* g_extensionsOverride = nullptr;
} // namespace

bool createGlContext(int width, int height, bool offscreenPicture) {
    g_contextMade = createNativeContext();
    if (!g_contextMade) return false;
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
    if (!g_contextMade) return;
    stopLetterbox();
    deleteNativeContext();
    g_contextMade = false;
    forgetGlExtensions();
}

const char* glExtensions() {
    if (g_extensionsOverride) return g_extensionsOverride;
    return reinterpret_cast<const char*>(gl().getString(GL_EXTENSIONS));
}

void overrideGlExtensions(const char* extensions) { g_extensionsOverride = extensions; }

void* glProcAddress(const char* name) { return nativeProcAddress(name); }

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
