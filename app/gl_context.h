#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// The two GL_ARB_multitexture entry points the renderer's two-texture passes call; null until
// looked up and again after releaseGlContext.
extern PFNGLACTIVETEXTUREARBPROC activeTextureProc;
extern PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2fProc;

// Creates the GL context on the demo window (its pixel format was asked for when the window
// was made), looks up the multitexture entry points and sets the default state the renderer
// starts from: an orthographic projection over the screenWidth x screenHeight picture.
void createGlContext(int screenWidth, int screenHeight);
// Deletes the context and forgets the entry points. The window is the demo window's to free.
void releaseGlContext();

// Looks up the entry points unless both are known. Without the extension the process shows
// why and ends with status 0.
void lookUpMultitexture();
