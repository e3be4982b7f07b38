/*
 * Holds the GL entry points the program calls through, and which table is in use. One real table
 * is filled from the GL library on first use, and the lookups add extension entries to it in
 * place. gl() follows a separate pointer that starts at the real table and that useGlTable can
 * redirect. The lookups need a GL context, and releasing that context calls forgetGlExtensions.
 */
#include "platform/gl_table.h"

#include "platform/gl_context.h"
#include "platform/native_gl.h"

namespace {

// The library's own entry points; the extension entries from the null table until looked up.
GlTable libraryEntries() {
    // Entries not assigned below keep the null table's functions, which multitextureLookedUp later
    // compares against.
    GlTable t = nullGlTable();
    t.enable = glEnable;
    t.disable = glDisable;
    t.isEnabled = glIsEnabled;
    t.blendFunc = glBlendFunc;
    t.depthMask = glDepthMask;
    t.depthFunc = glDepthFunc;
    t.alphaFunc = glAlphaFunc;
    t.hint = glHint;
    t.lineWidth = glLineWidth;
    t.fogi = glFogi;
    t.fogf = glFogf;
    t.viewport = glViewport;
    t.matrixMode = glMatrixMode;
    t.loadIdentity = glLoadIdentity;
    t.ortho = glOrtho;
    t.getFloatv = glGetFloatv;
    t.getIntegerv = glGetIntegerv;
    t.getString = glGetString;
    t.genTextures = glGenTextures;
    t.deleteTextures = glDeleteTextures;
    t.bindTexture = glBindTexture;
    t.texImage2D = glTexImage2D;
    t.texParameteri = glTexParameteri;
    t.texEnvi = glTexEnvi;
    t.pixelStorei = glPixelStorei;
    t.enableClientState = glEnableClientState;
    t.disableClientState = glDisableClientState;
    t.vertexPointer = glVertexPointer;
    t.colorPointer = glColorPointer;
    t.texCoordPointer = glTexCoordPointer;
    t.drawArrays = glDrawArrays;
    t.clearColor = glClearColor;
    t.clearDepth = glClearDepth;
    t.clear = glClear;
    t.finish = glFinish;
    t.readPixels = glReadPixels;
    t.pushAttrib = glPushAttrib;
    t.popAttrib = glPopAttrib;
    t.pushMatrix = glPushMatrix;
    t.popMatrix = glPopMatrix;
    t.rasterPos2i = glRasterPos2i;
    t.drawPixels = glDrawPixels;
    t.swapWindow = platform::swapNativeBuffers;
    return t;
}

GlTable& realTable() {
    // Built on the first call, so it does not depend on the initialisation order of other files.
    static GlTable table = libraryEntries();
    return table;
}

// Returns the pointer itself by reference, which lets useGlTable reassign it.
const GlTable*& currentTable() {
    static const GlTable* table = &realTable();
    return table;
}

// Writes the entry even when the name is not found, leaving it null; callers therefore pass
// entries of a copy.
template <typename Entry> bool lookUp(Entry& entry, const char* name) {
    entry = reinterpret_cast<Entry>(platform::glProcAddress(name));
    return entry != nullptr;
}

} // namespace

// Gives the library's table even while useGlTable has another one in use.
const GlTable& realGlTable() { return realTable(); }

const GlTable& gl() { return *currentTable(); }

// Only the address is kept, so the table must outlive its use here.
void useGlTable(const GlTable& table) { currentTable() = &table; }

// Each group is looked up into a copy that replaces the real table only when all of it is there.
bool lookUpMultitexture() {
    GlTable t = realTable();
    if (!lookUp(t.activeTexture, "glActiveTextureARB") ||
        !lookUp(t.clientActiveTexture, "glClientActiveTextureARB"))
        return false;
    // Assigning into the same object keeps its address, so a current pointer to the real table
    // sees the new entries at once.
    realTable() = t;
    return true;
}

bool lookUpFramebufferObjects() {
    // Starting from the real table keeps the entries of a group found earlier, such as
    // multitexture.
    GlTable t = realTable();
    if (!lookUp(t.genFramebuffers, "glGenFramebuffers") ||
        !lookUp(t.deleteFramebuffers, "glDeleteFramebuffers") ||
        !lookUp(t.bindFramebuffer, "glBindFramebuffer") ||
        !lookUp(t.genRenderbuffers, "glGenRenderbuffers") ||
        !lookUp(t.deleteRenderbuffers, "glDeleteRenderbuffers") ||
        !lookUp(t.bindRenderbuffer, "glBindRenderbuffer") ||
        !lookUp(t.renderbufferStorage, "glRenderbufferStorage") ||
        !lookUp(t.framebufferRenderbuffer, "glFramebufferRenderbuffer") ||
        !lookUp(t.checkFramebufferStatus, "glCheckFramebufferStatus") ||
        !lookUp(t.blitFramebuffer, "glBlitFramebuffer"))
        return false;
    realTable() = t;
    return true;
}

bool multitextureLookedUp() {
    // Both entries differ from the null table's only after a successful lookup, and match again
    // after forgetGlExtensions.
    return realTable().activeTexture != nullGlTable().activeTexture &&
           realTable().clientActiveTexture != nullGlTable().clientActiveTexture;
}

// Puts the null table's functions back for both extension groups, so each must be looked up again
// for a new context.
void forgetGlExtensions() { realTable() = libraryEntries(); }
