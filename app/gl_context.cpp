#include "app/gl_context.h"

#include "app/capture.h"
#include "platform/errors.h"
#include "platform/gl_context.h"
#include "platform/message_box.h"
#include "platform/system.h"

#include <cstdlib>
#include <cstring>

PFNGLACTIVETEXTUREARBPROC activeTextureProc = nullptr;
PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2fProc = nullptr;

namespace {

constexpr double kOrthoNear = 0.5;
constexpr double kOrthoFar = 1.52587890625e-05; // 2^-16
constexpr float kFogDensity = 0.35f;
constexpr float kFogStart = 1.0f;
constexpr float kFogEnd = 0.7f;

// The extension is required: the demo does not run without it, but leaving is no failure.
[[noreturn]] void endWithoutExtension(const char* text) {
    platform::messageBox("Fuck! Fuck Fuck!", text, false);
    std::exit(0);
}

void setDefaultState(int screenWidth, int screenHeight, float lineWidth) {
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, screenWidth - 1, 0.0, screenHeight - 1, kOrthoNear, kOrthoFar);
    glMatrixMode(GL_MODELVIEW);

    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLineWidth(lineWidth);
    glEnable(GL_LINE_SMOOTH);

    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_DENSITY, kFogDensity);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, kFogStart);
    glFogf(GL_FOG_END, kFogEnd);
    glDisable(GL_FOG);
}

} // namespace

void lookUpMultitexture() {
    if (activeTextureProc && multiTexCoord2fProc) return;
    const char* extensions = platform::glExtensions();
    if (!extensions) endWithoutExtension("No OpenGL Extention !!!! Arg");
    if (!std::strstr(extensions, "GL_ARB_multitexture"))
        endWithoutExtension("No OpenGL GL_ARB_multitexture Extention !!!! Arg");
    activeTextureProc =
        reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(platform::glProcAddress("glActiveTextureARB"));
    multiTexCoord2fProc = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(
        platform::glProcAddress("glMultiTexCoord2fARB"));
    if (!activeTextureProc || !multiTexCoord2fProc)
        endWithoutExtension("No OpenGL Multitexturing Extention !!!! Arg");
}

void createGlContext(int screenWidth, int screenHeight) {
    // Without a context every later GL call would draw nothing or crash: say so and stop.
    // A capture reads every frame, so it draws off screen, where no other window can cover it.
    if (!platform::createGlContext(screenWidth, screenHeight, capturing()))
        fatalError(platform::lastError());
    lookUpMultitexture();
    // a supersampled film draws its lines as wide as they will be once filtered down
    setDefaultState(screenWidth, screenHeight,
                    capturing() ? static_cast<float>(filmLayout().supersample) : 1.0f);
}

void releaseGlContext() {
    platform::releaseGlContext();
    activeTextureProc = nullptr;
    multiTexCoord2fProc = nullptr;
}
