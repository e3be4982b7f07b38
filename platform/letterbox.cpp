#include "platform/letterbox.h"

#include "platform/gl_context.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

namespace platform {

namespace {

struct FramebufferApi {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
};

FramebufferApi g_api{};
GLuint g_framebuffer = 0;
GLuint g_colour = 0;
GLuint g_depth = 0;
int g_width = 0;
int g_height = 0;

template <typename Proc> bool lookUp(Proc* proc, const char* name) {
    *proc = reinterpret_cast<Proc>(glProcAddress(name));
    return *proc != nullptr;
}

bool lookUpApi() {
    return lookUp(&g_api.genFramebuffers, "glGenFramebuffers") &&
           lookUp(&g_api.deleteFramebuffers, "glDeleteFramebuffers") &&
           lookUp(&g_api.bindFramebuffer, "glBindFramebuffer") &&
           lookUp(&g_api.genRenderbuffers, "glGenRenderbuffers") &&
           lookUp(&g_api.deleteRenderbuffers, "glDeleteRenderbuffers") &&
           lookUp(&g_api.bindRenderbuffer, "glBindRenderbuffer") &&
           lookUp(&g_api.renderbufferStorage, "glRenderbufferStorage") &&
           lookUp(&g_api.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           lookUp(&g_api.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           lookUp(&g_api.blitFramebuffer, "glBlitFramebuffer");
}

GLuint makeRenderbuffer(GLenum format, int width, int height) {
    GLuint buffer = 0;
    g_api.genRenderbuffers(1, &buffer);
    g_api.bindRenderbuffer(GL_RENDERBUFFER, buffer);
    g_api.renderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
}

// The largest picture the driver draws off screen, each side.
int largestPicture() {
    GLint renderbuffer = 0;
    GLint viewport[2] = {};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({renderbuffer, viewport[0], viewport[1]});
}

} // namespace

bool startLetterbox(int width, int height) {
    if (!lookUpApi()) {
        SDL_SetError("The GL driver has no framebuffer objects");
        return false;
    }
    const int largest = largestPicture();
    if (width > largest || height > largest) {
        SDL_SetError("A %dx%d picture is larger than the GL driver draws (%d pixels a side)", width,
                     height, largest);
        return false;
    }
    g_width = width;
    g_height = height;
    g_colour = makeRenderbuffer(GL_RGBA8, width, height);
    g_depth = makeRenderbuffer(GL_DEPTH_COMPONENT24, width, height);
    g_api.genFramebuffers(1, &g_framebuffer);
    g_api.bindFramebuffer(GL_FRAMEBUFFER, g_framebuffer);
    g_api.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g_colour);
    g_api.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g_depth);
    if (g_api.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    stopLetterbox();
    SDL_SetError("The GL driver cannot draw a %dx%d picture off screen", width, height);
    return false;
}

void stopLetterbox() {
    if (!g_framebuffer) return;
    g_api.bindFramebuffer(GL_FRAMEBUFFER, 0);
    g_api.deleteFramebuffers(1, &g_framebuffer);
    g_api.deleteRenderbuffers(1, &g_colour);
    g_api.deleteRenderbuffers(1, &g_depth);
    g_framebuffer = g_colour = g_depth = 0;
}

bool letterboxActive() { return g_framebuffer != 0; }

void showLetterbox(int drawableWidth, int drawableHeight) {
    // The largest rectangle of the picture's aspect that fits, centred.
    int width = drawableWidth;
    int height = static_cast<int>(static_cast<long long>(drawableWidth) * g_height / g_width);
    if (height > drawableHeight) {
        height = drawableHeight;
        width = static_cast<int>(static_cast<long long>(drawableHeight) * g_width / g_height);
    }
    const int left = (drawableWidth - width) / 2;
    const int bottom = (drawableHeight - height) / 2;

    // The drawing's own scissor and clear colour are left as they were.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glDisable(GL_SCISSOR_TEST);
    g_api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    g_api.blitFramebuffer(0, 0, g_width, g_height, left, bottom, left + width, bottom + height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    g_api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, g_framebuffer);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

} // namespace platform
