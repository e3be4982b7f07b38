#include "platform/frame.h"

#include "platform/gl_context.h"

#include <GL/gl.h>

namespace {
PresentHook presentHook = nullptr;
}

void setPresentHook(PresentHook hook) { presentHook = hook; }

void clearFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clearDepth() {
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void presentFrame() {
    glFinish();
    if (presentHook) presentHook();
    platform::swapBuffers();
}
