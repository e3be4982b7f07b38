/*
 * Builds one GL table whose listed entries can be called without a driver or context: each takes
 * its arguments, does nothing and returns a zero value. nothingAtAll fills the table through none,
 * and nullGlTable hands out the same table on each call.
 */
#include "platform/gl_table.h"

namespace {

// Result() is zero for numbers, null for pointers and also valid for void. Output arguments are
// left untouched, so genTextures writes no names.
template <typename Result, typename... Arguments> Result nothing(Arguments...) { return Result(); }

// Points the entry at the function of its own type that does nothing.
template <typename Result, typename... Arguments> void none(Result (*&entry)(Arguments...)) {
    entry = nothing<Result, Arguments...>;
}

GlTable nothingAtAll() {
    // Entries start null, so one added to GlTable stays null until it gets a line below.
    GlTable t{};
    none(t.enable);
    none(t.disable);
    none(t.isEnabled);
    none(t.blendFunc);
    none(t.depthMask);
    none(t.depthFunc);
    none(t.alphaFunc);
    none(t.hint);
    none(t.lineWidth);
    none(t.fogi);
    none(t.fogf);
    none(t.viewport);
    none(t.matrixMode);
    none(t.loadIdentity);
    none(t.ortho);
    none(t.getFloatv);
    none(t.getIntegerv);
    none(t.getString);
    none(t.genTextures);
    none(t.deleteTextures);
    none(t.bindTexture);
    none(t.texImage2D);
    none(t.texParameteri);
    none(t.texEnvi);
    none(t.pixelStorei);
    none(t.activeTexture);
    none(t.clientActiveTexture);
    none(t.enableClientState);
    none(t.disableClientState);
    none(t.vertexPointer);
    none(t.colorPointer);
    none(t.texCoordPointer);
    none(t.drawArrays);
    none(t.clearColor);
    none(t.clearDepth);
    none(t.clear);
    none(t.finish);
    none(t.readPixels);
    none(t.pushAttrib);
    none(t.popAttrib);
    none(t.pushMatrix);
    none(t.popMatrix);
    none(t.rasterPos2i);
    none(t.drawPixels);
    none(t.genFramebuffers);
    none(t.deleteFramebuffers);
    none(t.bindFramebuffer);
    none(t.genRenderbuffers);
    none(t.deleteRenderbuffers);
    none(t.bindRenderbuffer);
    none(t.renderbufferStorage);
    none(t.framebufferRenderbuffer);
    none(t.checkFramebufferStatus);
    none(t.blitFramebuffer);
    none(t.swapWindow);
    return t;
}

} // namespace

const GlTable& nullGlTable() {
    // Built on the first call and kept until the program ends.
    static const GlTable table = nothingAtAll();
    return table;
}
