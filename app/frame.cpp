#include "app/frame.h"

#include "app/capture.h"
#include "platform/gl_context.h"

#include <GL/gl.h>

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
    // Taken before the swap: what a buffer holds after it depends on the driver.
    if (capturing()) captureFrame();
    platform::swapBuffers();
}
