#include "app/gl_setup.h"

#include "app/capture.h"
#include "platform/errors.h"
#include "platform/gl_context.h"
#include "platform/gl_table.h"
#include "platform/message_box.h"
#include "platform/system.h"

#include <cstdlib>
#include <cstring>

namespace {

// Near beyond far on purpose: the renderer sends −1/depth as a vertex's z, so this range puts
// 1/depth into the depth buffer, the near plane (depth 2, z −0.5) at 0 and the far end at 1.
// The depth tests of every scene and the renderer's small depth biases are in these units.
constexpr double kOrthoNear = 0.5;
constexpr double kOrthoFar = 1.52587890625e-05; // 2^-16
// Fog stays off; its parameters (the end before the start included) are the demo's own
// default state, kept as it always was.
constexpr float kFogDensity = 0.35f;
constexpr float kFogStart = 1.0f;
constexpr float kFogEnd = 0.7f;

// The extension is required: the demo does not run without it, but leaving is no failure.
[[noreturn]] void endWithoutExtension(const char* text) {
    platform::messageBox("Fuck! Fuck Fuck!", text, false);
    std::exit(0);
}

void requireMultitexture() {
    if (multitextureLookedUp()) return;
    const char* extensions = platform::glExtensions();
    if (!extensions) endWithoutExtension("No OpenGL Extention !!!! Arg");
    if (!std::strstr(extensions, "GL_ARB_multitexture"))
        endWithoutExtension("No OpenGL GL_ARB_multitexture Extention !!!! Arg");
    if (!lookUpMultitexture()) endWithoutExtension("No OpenGL Multitexturing Extention !!!! Arg");
}

void setDefaultState(int screenWidth, int screenHeight, float lineWidth) {
    const GlTable& g = gl();
    g.depthMask(GL_TRUE);
    g.depthFunc(GL_LEQUAL);
    g.enable(GL_DEPTH_TEST);

    g.matrixMode(GL_PROJECTION);
    g.loadIdentity();
    g.ortho(0.0, screenWidth - 1, 0.0, screenHeight - 1, kOrthoNear, kOrthoFar);
    g.matrixMode(GL_MODELVIEW);

    g.hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    g.lineWidth(lineWidth);
    g.enable(GL_LINE_SMOOTH);

    g.fogi(GL_FOG_MODE, GL_LINEAR);
    g.fogf(GL_FOG_DENSITY, kFogDensity);
    g.hint(GL_FOG_HINT, GL_DONT_CARE);
    g.fogf(GL_FOG_START, kFogStart);
    g.fogf(GL_FOG_END, kFogEnd);
    g.disable(GL_FOG);
}

} // namespace

void setUpShowGl(int screenWidth, int screenHeight) {
    // Without a context every later GL call would draw nothing or crash: say so and stop.
    // A capture reads every frame, so it draws off screen, where no other window can cover it.
    if (!platform::createGlContext(screenWidth, screenHeight, capturing()))
        fatalError(platform::lastError());
    requireMultitexture();
    // a supersampled film draws its lines as wide as they will be once filtered down
    setDefaultState(screenWidth, screenHeight,
                    capturing() ? static_cast<float>(filmLayout().supersample) : 1.0f);
}

void tearDownShowGl() { platform::releaseGlContext(); }
