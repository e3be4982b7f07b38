#pragma once

#include <cstdint>
#include <vector>

// Bits of a texture's flags word (only the low byte is used).
struct TextureFlags {
    static constexpr uint32_t Repeat = 1;        // GL_REPEAT on S and T, else clamped
    static constexpr uint32_t Linear = 2;        // linear filtering, else nearest
    static constexpr uint32_t Mipmap = 4;        // mipmaps, nearest level
    static constexpr uint32_t Alpha = 8;         // 4 bytes per pixel, GL_RGBA8
    static constexpr uint32_t HighColour16 = 16; // 4 bytes per pixel, GL_RGB5_A1 (beats Alpha)
    static constexpr uint32_t MipmapLinear = 32; // mipmaps, blended between levels
    static constexpr uint32_t Used = 0xFF;
};

// ORed into the flags of every texture the JPEG texture decoder creates: HighColour16 when
// the show runs in 16-bit colour, else 0.
extern uint32_t textureLoadFlags;

// One decoded picture: CPU pixels (rows top to bottom, RGB or RGBA) until the upload, then
// only the OpenGL texture object.
struct Texture {
    static constexpr uint32_t kNoGlName = 0xFFFFFFFF;

    explicit Texture(uint32_t flags) : flags(flags) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Stores the size and allocates the pixels, and the level buffers when mipmapped.
    void allocate(uint32_t width, uint32_t height);
    // Fills every level from the one above it by block averages.
    void buildLevels();
    // Creates the OpenGL texture object from the CPU pixels and frees them; nothing when
    // already uploaded or without pixels. Needs a current OpenGL context.
    void upload();
    // Drops one reference; when that was the last, frees everything and returns 1.
    int release();
    void addReference() { ++refCount; }

    unsigned bytesPerPixel() const;
    bool mipmapped() const;
    // Size of mipmap level `level` (0 is the picture itself).
    uint32_t levelWidth(uint32_t level) const;
    uint32_t levelHeight(uint32_t level) const;
    // Frees the CPU pixels, the level buffers and the OpenGL object.
    void freeAll();

    uint32_t glName = kNoGlName;
    std::vector<uint8_t> pixels;
    std::vector<std::vector<uint8_t>> levels; // levels[i - 1] is level i
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refCount = 0;
    uint32_t flags = 0;
    uint32_t levelCount = 0;
    int uploaded = 0;
};
