/*
 * Gathers a batch's vertices in memory and draws them with one drawArrays call. Each vertex stores
 * a full copy of current_, so end can point GL at a single interleaved array. begin resets the
 * given bits but not current_, so an attribute last set in an earlier batch is still copied into
 * vertices, yet gets no array until it is given again.
 */
#include "engine/vertex_batch.h"

#include <cstddef>

namespace {

// Enough for a frame's largest batch (the weather's petals and drops) without growing.
constexpr size_t kReservedVertices = 1 << 16;
constexpr GLint kPositionWithW = 4;
constexpr GLint kPositionWithoutW = 3;
constexpr GLint kColourSize = 4;
constexpr GLint kTexCoordSize = 2;

void setClientArray(const GlTable& gl, GLenum array, bool on) {
    if (on) {
        gl.enableClientState(array);
    } else {
        gl.disableClientState(array);
    }
}

} // namespace

VertexBatch::VertexBatch() {
    // GL's current values before any are given.
    current_.colour[0] = current_.colour[1] = current_.colour[2] = current_.colour[3] = 1.0f;
    current_.position[3] = 1.0f;
    vertices_.reserve(kReservedVertices);
}

void VertexBatch::begin(GLenum mode) {
    mode_ = mode;
    given_ = 0;
    withW_ = false;
    vertices_.clear();
}

void VertexBatch::end(const GlTable& gl) {
    constexpr GLsizei kStride = sizeof(Attributes);
    // Returning before any GL call leaves the client arrays as the previous batch set them.
    if (vertices_.empty()) return;
    const Attributes* first = vertices_.data();
    gl.enableClientState(GL_VERTEX_ARRAY);
    // The stride spans the whole record, so with three components GL skips the stored w and takes
    // 1.
    gl.vertexPointer(withW_ ? kPositionWithW : kPositionWithoutW, GL_FLOAT, kStride,
                     first->position);
    const bool colours = given_ & kColour;
    setClientArray(gl, GL_COLOR_ARRAY, colours);
    if (colours) gl.colorPointer(kColourSize, GL_FLOAT, kStride, first->colour);
    // Counting down leaves unit 0 as the active client unit. Unit 1 tests bit 2 << 1 = 4, unit 0
    // bit 2.
    for (int unit = kTextureUnits - 1; unit >= 0; --unit) {
        const bool coordinates = given_ & (kUnitBit << unit);
        gl.clientActiveTexture(GL_TEXTURE0_ARB + unit);
        setClientArray(gl, GL_TEXTURE_COORD_ARRAY, coordinates);
        if (coordinates) gl.texCoordPointer(kTexCoordSize, GL_FLOAT, kStride, first->uv[unit]);
    }
    gl.drawArrays(mode_, 0, static_cast<GLsizei>(vertices_.size()));
}
