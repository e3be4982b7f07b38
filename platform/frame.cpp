#include "platform/frame.h"

#include "platform/gl_context.h"

#include <GL/gl.h>

namespace {
PresentHook presentHook = nullptr;
bool framesHidden = false;
} // namespace

void setPresentHook(PresentHook hook) { presentHook = hook; }

void hideFrames(bool hidden) { framesHidden = hidden; }

void clearFrame() {
    if (framesHidden) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clearDepth() {
    if (framesHidden) return;
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void presentFrame() {
    // a hidden frame is still a frame: whoever counts them through the hook counts it
    if (framesHidden) {
        if (presentHook) presentHook();
        return;
    }
    glFinish();
    if (presentHook) presentHook();
    platform::swapBuffers();
}
