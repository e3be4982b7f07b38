/*
 * Copies RGBA pixels between the GL frame and memory. Reading and drawing each save the pixel
 * alignment, set one that suits tightly packed RGBA rows and put the old value back; drawing also
 * brackets its work with attribute and matrix pushes. Both need a current GL context.
 */
#include "app/screen_pixels.h"

#include "platform/gl_table.h"

#include <cstddef>

namespace {
constexpr int kBytesPerPixel = 4;
// Unit 0 comes last, so it is the active unit while the pixels are drawn.
constexpr GLenum kTextureUnits[] = {GL_TEXTURE1_ARB, GL_TEXTURE0_ARB};
} // namespace

void readScreenPixels(int width, int height, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * height * kBytesPerPixel);
    GLint alignment = 0;
    gl().getIntegerv(GL_PACK_ALIGNMENT, &alignment);
    gl().pixelStorei(GL_PACK_ALIGNMENT, kBytesPerPixel);
    gl().readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl().pixelStorei(GL_PACK_ALIGNMENT, alignment);
}

void drawScreenPixels(int x, int y, int width, int height, const uint8_t* rgba, bool blend) {
    const GlTable& g = gl();
    g.pushAttrib(GL_ALL_ATTRIB_BITS);
    for (GLenum unit : kTextureUnits) {
        g.activeTexture(unit);
        g.disable(GL_TEXTURE_2D);
    }
    g.disable(GL_DEPTH_TEST);
    g.disable(GL_FOG);
    g.disable(GL_ALPHA_TEST);
    g.depthMask(GL_FALSE);
    if (blend) {
        g.enable(GL_BLEND);
        g.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        g.disable(GL_BLEND);
    }
    // the raster position in window pixels, through identity matrices
    g.matrixMode(GL_PROJECTION);
    g.pushMatrix();
    g.loadIdentity();
    g.matrixMode(GL_MODELVIEW);
    g.pushMatrix();
    g.loadIdentity();
    // Under identity matrices (-1, -1) maps to the viewport's lower left corner, so this viewport
    // puts the raster position at (x, y).
    g.viewport(x, y, width, height);
    g.rasterPos2i(-1, -1);
    GLint alignment = 0;
    // Pixel store settings are client state, which pushAttrib does not save.
    g.getIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    g.pixelStorei(GL_UNPACK_ALIGNMENT, kBytesPerPixel);
    g.drawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    g.pixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    g.popMatrix();
    g.matrixMode(GL_PROJECTION);
    g.popMatrix();
    g.matrixMode(GL_MODELVIEW);
    g.popAttrib();
}
