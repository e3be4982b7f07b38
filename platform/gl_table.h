#pragma once

// The program's only door to OpenGL: every GL call it makes goes through one of these
// pointers. The real table holds the driver's entry points; the null table sends everything
// nowhere (the CPU side of a frame alone); a test or a benchmark puts a table of its own in
// place with useGlTable, a copy of the null table with the entries it watches replaced.

// Windows' GL header wants these two from <windows.h> and includes all of it without them: its
// macros (far, near, min, max, ...) would then reach every unit that draws.
#if defined(_WIN32) && !defined(APIENTRY)
#define APIENTRY __stdcall
#define WINGDIAPI __declspec(dllimport)
#endif
#include <GL/gl.h>
#include <GL/glext.h>

struct GlTable {
    // State and queries.
    decltype(&glEnable) enable;
    decltype(&glDisable) disable;
    decltype(&glIsEnabled) isEnabled;
    decltype(&glBlendFunc) blendFunc;
    decltype(&glDepthMask) depthMask;
    decltype(&glDepthFunc) depthFunc;
    decltype(&glAlphaFunc) alphaFunc;
    decltype(&glHint) hint;
    decltype(&glLineWidth) lineWidth;
    decltype(&glFogi) fogi;
    decltype(&glFogf) fogf;
    decltype(&glViewport) viewport;
    decltype(&glMatrixMode) matrixMode;
    decltype(&glLoadIdentity) loadIdentity;
    decltype(&glOrtho) ortho;
    decltype(&glGetFloatv) getFloatv;
    decltype(&glGetIntegerv) getIntegerv;
    decltype(&glGetString) getString;

    // Texture objects and their upload.
    decltype(&glGenTextures) genTextures;
    decltype(&glDeleteTextures) deleteTextures;
    decltype(&glBindTexture) bindTexture;
    decltype(&glTexImage2D) texImage2D;
    decltype(&glTexParameteri) texParameteri;
    decltype(&glTexEnvi) texEnvi;
    decltype(&glPixelStorei) pixelStorei;

    // GL_ARB_multitexture, looked up in the context (lookUpMultitexture).
    PFNGLACTIVETEXTUREARBPROC activeTexture;
    PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture;

    // Vertex arrays: a batch's vertices in one draw.
    decltype(&glEnableClientState) enableClientState;
    decltype(&glDisableClientState) disableClientState;
    decltype(&glVertexPointer) vertexPointer;
    decltype(&glColorPointer) colorPointer;
    decltype(&glTexCoordPointer) texCoordPointer;
    decltype(&glDrawArrays) drawArrays;

    // The frame: clears, the wait for the drawing, the read-back.
    decltype(&glClearColor) clearColor;
    decltype(&glClearDepth) clearDepth;
    decltype(&glClear) clear;
    decltype(&glFinish) finish;
    decltype(&glReadPixels) readPixels;
    // A picture of the program's own put on the frame as it is (the tool mode's).
    decltype(&glPushAttrib) pushAttrib;
    decltype(&glPopAttrib) popAttrib;
    decltype(&glPushMatrix) pushMatrix;
    decltype(&glPopMatrix) popMatrix;
    decltype(&glRasterPos2i) rasterPos2i;
    decltype(&glDrawPixels) drawPixels;

    // Framebuffer objects (the letterbox's off-screen picture), looked up in the context
    // (lookUpFramebufferObjects).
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

    // The window system's part: shows the finished picture in the demo window.
    void (*swapWindow)();
};

// The driver's entry points. The library's own are there from the start; the extension
// entries do nothing until looked up in a context and again once it is gone.
const GlTable& realGlTable();
// Calls that do nothing and leave what they would write untouched; queries answer 0.
const GlTable& nullGlTable();

// The table every GL call of the program goes through (the real one unless replaced).
const GlTable& gl();
// Puts `table` in place for every later call; it must outlive its use.
void useGlTable(const GlTable& table);

// Fill the real table's GL_ARB_multitexture or framebuffer-object entries from the current
// context. False when the driver lacks one of them (the group then stays doing nothing).
bool lookUpMultitexture();
bool lookUpFramebufferObjects();
// True once the GL_ARB_multitexture entries are the context's.
bool multitextureLookedUp();
// The context is gone: the looked-up entries do nothing again.
void forgetGlExtensions();
