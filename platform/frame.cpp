/*
 * Clears and presents frames, and picks the GL table that frame drawing uses. The hidden flag
 * steers all of it: while it is set, the clears go to the null table and presentFrame returns
 * before the finish and the swap.
 */
#include "platform/frame.h"

#include "platform/gl_context.h"
#include "platform/gl_table.h"

namespace {
PresentHook presentHook = nullptr;
PresentHook topOfFrameHook = nullptr;
bool hidden = false;
} // namespace

void setPresentHook(PresentHook hook) { presentHook = hook; }

void setTopOfFrameHook(PresentHook hook) { topOfFrameHook = hook; }

void hideFrames(bool hide) { hidden = hide; }

bool framesHidden() { return hidden; }

const GlTable& frameGl() { return hidden ? nullGlTable() : gl(); }

void clearFrame() {
    const GlTable& frame = frameGl();
    // GL keeps clear values as state, so they are set again before each clear.
    frame.clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    frame.clearDepth(1.0);
    frame.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clearDepth() {
    const GlTable& frame = frameGl();
    frame.clearDepth(1.0);
    frame.clear(GL_DEPTH_BUFFER_BIT);
}

void presentFrame() {
    // a hidden frame is still a frame: whoever counts them through the hook counts it
    if (hidden) {
        if (presentHook) presentHook();
        return;
    }
    // This hook runs before finish so that its drawing is also complete when the present hook
    // reads the picture.
    if (topOfFrameHook) topOfFrameHook();
    gl().finish();
    if (presentHook) presentHook();
    platform::swapBuffers();
}
