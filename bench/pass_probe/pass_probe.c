// A preloaded probe that tells where a frame's pixels go (LD_PRELOAD=libpass_probe.so): for
// each draw call of the chosen frames, the pixels it wrote (an occlusion query: the fragments
// that passed the depth test), the driver's time for it alone (a glFinish before and after) and
// the state it drew with (blending, depth, the two texture units and their minification
// filters). Then each frame's total in pixels and in screens of 1024 x 768.
//
//   PASS_PROBE_FROM=N PASS_PROBE_TO=M
//   LD_PRELOAD=build-bench/bench/pass_probe/libpass_probe.so
//   build-bench/zumaro --capture out --fps 10 --size 1024x768 --start 90 --until 91
//
// (the three lines one command).
//
// Frames count from the first presented one (hidden frames before --start are not presented).
// The finishes serialise the driver: the times rank the passes, they are not the frame's.
#define _GNU_SOURCE
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kStateText = 256 };
static const double kScreenPixels = 1024.0 * 768.0;
static const double kMsPerSecond = 1e3;
static const double kMsPerNanosecond = 1e-6;

static int g_frame = 0;
static int g_from = -1;
static int g_to = -1;
static GLuint g_query = 0;
static double g_frameMs = 0.0;
static double g_framePixels = 0.0;

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * kMsPerSecond + (double)t.tv_nsec * kMsPerNanosecond;
}

static int probing(void) {
    if (g_from < 0) {
        const char* from = getenv("PASS_PROBE_FROM");
        const char* to = getenv("PASS_PROBE_TO");
        g_from = from ? atoi(from) : 0;
        g_to = to ? atoi(to) : g_from;
    }
    return g_frame >= g_from && g_frame <= g_to;
}

static const char* factorName(GLint factor) {
    switch (factor) {
    case GL_ONE:
        return "1";
    case GL_ZERO:
        return "0";
    case GL_SRC_ALPHA:
        return "sa";
    case GL_ONE_MINUS_SRC_ALPHA:
        return "1-sa";
    case GL_SRC_COLOR:
        return "sc";
    case GL_ONE_MINUS_SRC_COLOR:
        return "1-sc";
    case GL_DST_COLOR:
        return "dc";
    case GL_ONE_MINUS_DST_COLOR:
        return "1-dc";
    default:
        return "?";
    }
}

// "-" for a unit that is off, else its texture and minification filter.
static void describeUnit(GLenum unit, char* text, size_t size) {
    glActiveTexture(unit);
    if (!glIsEnabled(GL_TEXTURE_2D)) {
        snprintf(text, size, "-");
        return;
    }
    GLint texture = 0;
    GLint filter = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    snprintf(text, size, "%d/%s", texture,
             filter == GL_LINEAR_MIPMAP_LINEAR ? "trilinear"
             : filter == GL_LINEAR             ? "linear"
                                               : "other");
}

static void describeState(char* text, size_t size) {
    GLint source = 0;
    GLint destination = 0;
    GLboolean depthWrites = GL_FALSE;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    char unit0[kStateText];
    char unit1[kStateText];
    describeUnit(GL_TEXTURE1, unit1, sizeof unit1);
    describeUnit(GL_TEXTURE0, unit0, sizeof unit0); // unit 0 stays the active one
    char blend[kStateText];
    if (glIsEnabled(GL_BLEND)) {
        snprintf(blend, sizeof blend, "(%s,%s)", factorName(source), factorName(destination));
    } else {
        snprintf(blend, sizeof blend, "off");
    }
    snprintf(text, size, "blend=%s depth=%s%s tex0=%s tex1=%s", blend,
             glIsEnabled(GL_DEPTH_TEST) ? "test" : "-", depthWrites ? "+write" : "", unit0, unit1);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static void (*draw)(GLenum, GLint, GLsizei);
    if (!draw) draw = (void (*)(GLenum, GLint, GLsizei))dlsym(RTLD_NEXT, "glDrawArrays");
    if (!probing()) {
        draw(mode, first, count);
        return;
    }
    if (!g_query) glGenQueries(1, &g_query);
    char state[kStateText * 4];
    describeState(state, sizeof state);
    glFinish();
    const double start = nowMs();
    glBeginQuery(GL_SAMPLES_PASSED, g_query);
    draw(mode, first, count);
    glEndQuery(GL_SAMPLES_PASSED);
    glFinish();
    const double ms = nowMs() - start;
    GLuint pixels = 0;
    glGetQueryObjectuiv(g_query, GL_QUERY_RESULT, &pixels);
    g_frameMs += ms;
    g_framePixels += pixels;
    fprintf(stderr, "pass_probe frame %d: %s, %d vertices, %u pixels (%.2f screens), %.3f ms, %s\n",
            g_frame, mode == GL_LINES ? "lines" : "triangles", count, pixels,
            pixels / kScreenPixels, ms, state);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*swap)(SDL_Window*);
    if (!swap) swap = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (probing()) {
        fprintf(stderr, "pass_probe frame %d total: %.0f pixels (%.2f screens), %.2f ms\n", g_frame,
                g_framePixels, g_framePixels / kScreenPixels, g_frameMs);
    }
    g_framePixels = 0.0;
    g_frameMs = 0.0;
    ++g_frame;
    swap(window);
}
