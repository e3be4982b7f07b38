#pragma once

#include <GL/gl.h>

// The renderer's only door to OpenGL: every call it makes goes through one of these
// pointers, so a test can record the calls and a benchmark can send them nowhere.
struct GlTable {
    void (*activeTexture)(GLenum unit);
    void (*bindTexture)(GLenum target, GLuint name);
    void (*enable)(GLenum cap);
    void (*disable)(GLenum cap);
    void (*blendFunc)(GLenum source, GLenum destination);
    void (*depthMask)(GLboolean write);
    void (*alphaFunc)(GLenum function, GLclampf reference);
    void (*texEnvi)(GLenum target, GLenum name, GLint value);
    void (*begin)(GLenum mode);
    void (*end)();
    void (*color4f)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void (*color4fv)(const GLfloat* rgba);
    void (*vertex3f)(GLfloat x, GLfloat y, GLfloat z);
    void (*vertex4fv)(const GLfloat* xyzw);
    void (*texCoord2fv)(const GLfloat* uv);
    void (*multiTexCoord2f)(GLenum unit, GLfloat u, GLfloat v);
};

// The driver's own entry points (GL 1.1 plus GL_ARB_multitexture).
const GlTable& realGlTable();

// Calls that do nothing: the CPU side of a frame alone.
const GlTable& nullGlTable();
