/*
 * Draws into an off-screen framebuffer of fixed size and scales it into the window on show.
 * startLetterbox builds the framebuffer from a colour and a depth renderbuffer and leaves it
 * bound, so later drawing lands there. showLetterbox borrows the window's framebuffer for one
 * blit, then binds the off-screen one again. A nonzero g_framebuffer marks the letterbox as
 * active, and stopLetterbox returns drawing to the window.
 */
#include "platform/letterbox.h"

#include "platform/gl_table.h"
#include "platform/system.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace platform {

namespace {

GLuint g_framebuffer = 0;
GLuint g_colour = 0;
GLuint g_depth = 0;
int g_width = 0;
int g_height = 0;

constexpr int kReasonSize = 160;

// Says why there is no picture, as the platform's last failure; false.
__attribute__((format(printf, 1, 2))) bool refuse(const char* format, ...) {
    char reason[kReasonSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(reason, sizeof reason, format, args);
    va_end(args);
    setLastError(reason);
    return false;
}

GLuint makeRenderbuffer(GLenum format, int width, int height) {
    GLuint buffer = 0;
    gl().genRenderbuffers(1, &buffer);
    gl().bindRenderbuffer(GL_RENDERBUFFER, buffer);
    gl().renderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

// The largest picture the driver draws off screen, each side.
int largestPicture() {
    // Both start at zero, so a query that writes nothing makes every real size too large and
    // startLetterbox refuses it.
    GLint renderbuffer = 0;
    GLint viewport[2] = {};
    gl().getIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    gl().getIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({renderbuffer, viewport[0], viewport[1]});
}

} // namespace

bool startLetterbox(int width, int height) {
    if (!lookUpFramebufferObjects()) return refuse("The GL driver has no framebuffer objects");
    const int largest = largestPicture();
    if (width > largest || height > largest)
        return refuse("A %dx%d picture is larger than the GL driver draws (%d pixels a side)",
                      width, height, largest);
    g_width = width;
    g_height = height;
    g_colour = makeRenderbuffer(GL_RGBA8, width, height);
    g_depth = makeRenderbuffer(GL_DEPTH_COMPONENT24, width, height);
    gl().genFramebuffers(1, &g_framebuffer);
    // GL_FRAMEBUFFER binds for reading and drawing alike; showLetterbox changes only the draw side
    // and relies on this read binding as its source.
    gl().bindFramebuffer(GL_FRAMEBUFFER, g_framebuffer);
    gl().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g_colour);
    gl().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g_depth);
    if (gl().checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Releases the three objects and binds the window's framebuffer again before the failure is
    // recorded.
    stopLetterbox();
    return refuse("The GL driver cannot draw a %dx%d picture off screen", width, height);
}

void stopLetterbox() {
    if (!g_framebuffer) return;
    gl().bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl().deleteFramebuffers(1, &g_framebuffer);
    gl().deleteRenderbuffers(1, &g_colour);
    gl().deleteRenderbuffers(1, &g_depth);
    g_framebuffer = g_colour = g_depth = 0;
}

bool letterboxActive() { return g_framebuffer != 0; }

void showLetterbox(int drawableWidth, int drawableHeight) {
    // The largest rectangle of the picture's aspect that fits, centred.
    int width = drawableWidth;
    // The full width is tried first. A 640x480 picture in a 1920x1080 drawable would need 1440
    // rows, so the height becomes 1080 and the width 1440, with 240 columns of bar on each side.
    // The products are taken in long long so they cannot overflow int.
    int height = static_cast<int>(static_cast<long long>(drawableWidth) * g_height / g_width);
    if (height > drawableHeight) {
        height = drawableHeight;
        width = static_cast<int>(static_cast<long long>(drawableHeight) * g_width / g_height);
    }
    const int left = (drawableWidth - width) / 2;
    const int bottom = (drawableHeight - height) / 2;

    // The drawing's own scissor and clear colour are left as they were.
    const GLboolean scissor = gl().isEnabled(GL_SCISSOR_TEST);
    GLfloat clearColour[4] = {};
    gl().getFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    // The scissor would cut both the clear that paints the bars and the blit.
    gl().disable(GL_SCISSOR_TEST);
    gl().bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl().clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl().clear(GL_COLOR_BUFFER_BIT);
    gl().blitFramebuffer(0, 0, g_width, g_height, left, bottom, left + width, bottom + height,
                         GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl().bindFramebuffer(GL_DRAW_FRAMEBUFFER, g_framebuffer);
    gl().clearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (scissor) gl().enable(GL_SCISSOR_TEST);
}

} // namespace platform
