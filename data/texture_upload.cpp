/*
 * Moves a texture from CPU memory to OpenGL and frees both kinds of storage. upload() picks
 * formats and filters from the flags, sends the picture and its mipmap levels, then drops the CPU
 * copies, so pixel edits must come before it. The uploaded field tells freeAll() whether there is
 * an OpenGL object to delete.
 */
#include "data/texture.h"

#include "platform/gl_table.h"

namespace {

struct UploadFormat {
    GLint internalFormat;
    GLenum pixelFormat;
};

// HighColour16 is tested first so that it wins over Alpha. The pixel format has to match
// bytesPerPixel(), which gives 4 bytes for either flag and 3 otherwise.
UploadFormat uploadFormat(uint32_t flags) {
    if (flags & TextureFlags::HighColour16) return {GL_RGB5_A1, GL_RGBA};
    if (flags & TextureFlags::Alpha) return {GL_RGBA8, GL_RGBA};
    return {GL_RGB8, GL_RGB};
}

// MipmapLinear wins when both mipmap bits are set. Flags 34 (2 + 32) give GL_LINEAR_MIPMAP_LINEAR.
GLint minificationFilter(uint32_t flags) {
    const bool linear = flags & TextureFlags::Linear;
    if (flags & TextureFlags::MipmapLinear) {
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    if (flags & TextureFlags::Mipmap) {
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    }
    return linear ? GL_LINEAR : GL_NEAREST;
}

} // namespace

void Texture::upload() {
    if (uploaded || pixels.empty()) return;
    GLuint name = 0;
    gl().genTextures(1, &name);
    glName = name;
    gl().bindTexture(GL_TEXTURE_2D, name);
    const UploadFormat format = uploadFormat(flags);
    // Rows are packed tightly: a 3-byte pixel row of odd width is not 4-byte aligned.
    GLint alignment = 0;
    gl().getIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    gl().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().texImage2D(GL_TEXTURE_2D, 0, format.internalFormat, width, height, 0, format.pixelFormat,
                    GL_UNSIGNED_BYTE, pixels.data());
    if (mipmapped()) {
        buildLevels();
        for (uint32_t level = 1; level <= levelCount; ++level) {
            gl().texImage2D(GL_TEXTURE_2D, level, format.internalFormat, levelWidth(level),
                            levelHeight(level), 0, format.pixelFormat, GL_UNSIGNED_BYTE,
                            levels[level - 1].data());
        }
    }
    gl().pixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    const bool linear = flags & TextureFlags::Linear;
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    // OpenGL's default here expects mipmaps, so a texture without levels would be incomplete if
    // this were not set.
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minificationFilter(flags));
    // Edge clamping: true GL_CLAMP blends in the border colour and darkens the rims.
    const GLint wrap = (flags & TextureFlags::Repeat) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    pixels = std::vector<uint8_t>();
    levels = std::vector<std::vector<uint8_t>>();
    uploaded = 1;
}

Texture::~Texture() { freeAll(); }

void Texture::freeAll() {
    pixels = std::vector<uint8_t>();
    levels = std::vector<std::vector<uint8_t>>();
    // Clearing the flag makes a second call harmless: release() calls this for the last reference
    // and the destructor runs it again.
    if (uploaded) {
        const GLuint name = glName;
        gl().deleteTextures(1, &name);
        uploaded = 0;
        glName = kNoGlName;
    }
}
