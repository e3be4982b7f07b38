/*
 * Provides two tables of the same shape, one that reaches the GL driver and one whose calls do
 * nothing. The define has to come before the GL headers, or the ARB multitexture functions are not
 * declared.
 */
#define GL_GLEXT_PROTOTYPES
#include "engine/gl_table.h"

#include <GL/glext.h>

namespace {

void activeTextureArb(GLenum unit) { glActiveTextureARB(unit); }
void multiTexCoordArb(GLenum unit, GLfloat u, GLfloat v) { glMultiTexCoord2fARB(unit, u, v); }
void endBatch() { glEnd(); }

// Entries go by position, in the order of GlTable's members; glEnable and glDisable share a
// signature, so swapping them would still build.
const GlTable kReal = {
    activeTextureArb, glBindTexture, glEnable,      glDisable,        glBlendFunc, glDepthMask,
    glAlphaFunc,      glTexEnvi,     glBegin,       endBatch,         glColor4f,   glColor4fv,
    glVertex3f,       glVertex4fv,   glTexCoord2fv, multiTexCoordArb,
};

void noUnit(GLenum) {}
void noBind(GLenum, GLuint) {}
void noCap(GLenum) {}
void noBlend(GLenum, GLenum) {}
void noMask(GLboolean) {}
void noAlpha(GLenum, GLclampf) {}
void noEnv(GLenum, GLenum, GLint) {}
void noEnd() {}
void noColour(GLfloat, GLfloat, GLfloat, GLfloat) {}
void noVector(const GLfloat*) {}
void noVertex(GLfloat, GLfloat, GLfloat) {}
void noMultiCoord(GLenum, GLfloat, GLfloat) {}

// Members with the same signature share an empty function: noCap serves enable, disable and begin.
const GlTable kNull = {
    noUnit, noBind, noCap,    noCap,    noBlend,  noMask,   noAlpha,  noEnv,
    noCap,  noEnd,  noColour, noVector, noVertex, noVector, noVector, noMultiCoord,
};

} // namespace

const GlTable& realGlTable() { return kReal; }
const GlTable& nullGlTable() { return kNull; }
