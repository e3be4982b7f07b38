/*
 * Checks textures from their pixels in memory to their state in GL. The level tests allocate a
 * texture, fill it, build its smaller levels and compare them with averages worked out by hand or
 * by floatAverage; they need no GL context. The cache test follows reference counts until an entry
 * is dropped. The upload tests share one hidden window and context for the suite, start and stop
 * the data files around each test, and read results back from whichever texture is bound.
 */
#include "data/data_state.h"
#include "data/texture_cache.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The expected count leaves out the full-size picture and follows the longer side: 256 × 64 halves
// 256 eight times to reach 1, and 3 × 3 goes to 1 × 1 in one step. A 1 × 1 picture still gets one
// level.
TEST(TextureLevels, CountsHalveDownToOnePixel) {
    struct Case {
        uint32_t width, height, levels;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{256, 256, 8}, Case{256, 64, 8}, Case{4, 2, 2},
                          Case{1, 8, 3}, Case{3, 3, 1}}) {
        Texture texture(TextureFlags::MipmapLinear);
        texture.allocate(c.width, c.height);
        EXPECT_EQ(texture.levelCount, c.levels) << c.width << "x" << c.height;
        ASSERT_EQ(texture.levels.size(), c.levels);
        EXPECT_EQ(texture.levels.back().size(), 3u); // the last level is 1 × 1 RGB
    }
    // Without a mipmap flag there are no levels, and the alpha flag makes a pixel four bytes: 8 *
    // 8 * 4 = 256.
    Texture plain(TextureFlags::Linear | TextureFlags::Alpha);
    plain.allocate(8, 8);
    EXPECT_EQ(plain.levelCount, 0u);
    EXPECT_EQ(plain.pixels.size(), 256u);
}

TEST(TextureLevels, LevelsAreTruncatedBlockAverages) {
    Texture texture(TextureFlags::MipmapLinear);
    texture.allocate(4, 2);
    // Row 0: R = 1 2 10 20, row 1: R = 2 2 11 20; G = 255 everywhere; B = x.
    const uint8_t red[8] = {1, 2, 10, 20, 2, 2, 11, 20};
    for (int k = 0; k < 8; ++k) {
        texture.pixels[k * 3 + 0] = red[k];
        texture.pixels[k * 3 + 1] = 255;
        // k runs through both rows, so k % 4 is the column.
        texture.pixels[k * 3 + 2] = static_cast<uint8_t>(k % 4);
    }
    texture.buildLevels();
    // 2 × 1: (1+2+2+2)/4 = 1.75 → 1, (10+20+11+20)/4 = 15.25 → 15; B (0+1+0+1)/4 → 0,
    // (2+3+2+3)/4 → 2.
    EXPECT_EQ(texture.levels[0], (std::vector<uint8_t>{1, 255, 0, 15, 255, 2}));
    // 1 × 1 from the 2 × 1 level: (1+15)/2 = 8, (0+2)/2 = 1.
    EXPECT_EQ(texture.levels[1], (std::vector<uint8_t>{8, 255, 1}));
}

// Level `level` of `texture` worked out from the level above it with the float formula.
std::vector<uint8_t> floatAverage(const Texture& texture, uint32_t level) {
    const unsigned channels = texture.bytesPerPixel();
    // Level 1 is stored at levels[0] and is made from the full-size pixels; level 3 is made from
    // level 2, which is levels[1].
    const std::vector<uint8_t>& above = level == 1 ? texture.pixels : texture.levels[level - 2];
    const uint32_t sw = texture.levelWidth(level - 1);
    const uint32_t w = texture.levelWidth(level);
    const uint32_t h = texture.levelHeight(level);
    // Size of the source block behind one output pixel. Going from 3 × 2 to 1 × 1 gives fx = 3 and
    // fy = 2, so all six pixels count; a side that stays at 1 gives a factor of 1.
    const uint32_t fx = sw / w;
    const uint32_t fy = texture.levelHeight(level - 1) / h;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            for (unsigned c = 0; c < channels; ++c) {
                uint32_t sum = 0;
                for (uint32_t by = 0; by < fy; ++by)
                    for (uint32_t bx = 0; bx < fx; ++bx)
                        sum += above[((y * fy + by) * sw + x * fx + bx) * channels + c];
                // The cast drops the fraction. The sum is multiplied by a float reciprocal, which
                // is inexact for blocks of 3 or 6, so swapping in an integer division would test a
                // different formula.
                out[(y * w + x) * channels + c] =
                    static_cast<uint8_t>(static_cast<float>(sum) * (1.0f / (fx * fy)));
            }
    return out;
}

// Every level of pictures of odd, flat, tall and square sizes, RGB and RGBA, with the
// brightest values in the mix (the largest sums), is the truncated float block average.
TEST(TextureLevels, EveryLevelMatchesTheFloatAverage) {
    struct Size {
        uint32_t width, height;
    };
    // A fixed seed gives the same pictures on each run, so a failure can be repeated.
    uint32_t seed = 7;
    for (const uint32_t flags :
         {TextureFlags::MipmapLinear, TextureFlags::Mipmap | TextureFlags::Alpha}) {
        for (const Size size : {Size{1, 1}, Size{4, 2}, Size{5, 3}, Size{7, 1}, Size{1, 9},
                                Size{3, 3}, Size{6, 10}, Size{64, 16}, Size{32, 64}}) {
            Texture texture(flags);
            texture.allocate(size.width, size.height);
            for (uint8_t& byte : texture.pixels) {
                // Unsigned arithmetic wraps on overflow, which this generator relies on.
                seed = seed * 1103515245u + 12345u;
                // About a third of the bytes become 255; the others take bits 20 to 27 of the
                // seed.
                byte = (seed >> 16) % 3 == 0 ? 255 : static_cast<uint8_t>(seed >> 20);
            }
            texture.buildLevels();
            for (uint32_t level = 1; level <= texture.levelCount; ++level)
                EXPECT_EQ(texture.levels[level - 1], floatAverage(texture, level))
                    << size.width << "x" << size.height << " flags " << flags << " level " << level;
        }
    }
}

TEST(TextureCacheCounts, ReferencesDecideWhenATextureLeaves) {
    startDataFiles();
    TextureCache& cache = textureCache();
    // The cache takes ownership and hands back a plain pointer. Registering does not count as a
    // reference, so both textures start at zero.
    Texture* kept = cache.registerTexture(std::make_unique<Texture>(0), "a");
    Texture* never = cache.registerTexture(std::make_unique<Texture>(0), "b");
    EXPECT_EQ(cache.acquire("a"), kept); // 0 → 1
    cache.release(never);                // never referenced: stays
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.acquire("a"), kept); // 1 → 2
    cache.release(kept);                 // 2 → 1
    EXPECT_NE(cache.findEntry(kept), nullptr);
    cache.release(kept); // 1 → 0: freed and gone
    // kept points to a freed texture from here on, so the checks go through never and the name "a"
    // instead.
    EXPECT_EQ(cache.findEntry(never)->name, "b");
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.acquire("a"), nullptr);
    // Stopping empties the cache whatever the counts are: "b" was never referenced and goes too.
    stopDataFiles();
    EXPECT_EQ(cache.size(), 0u);
}

// Uploads need a GL context: an offscreen SDL window of our own.
class TextureUpload : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Runs once for the whole suite. Creating the context also makes it current, so the GL
        // calls in the tests need no further setup.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("textures", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() {
        // The context goes before the window it was created for, and SDL itself last.
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    void SetUp() override { startDataFiles(); }
    void TearDown() override { stopDataFiles(); }

    // Asks about the texture bound to GL_TEXTURE_2D, so it describes the texture under test only
    // because uploading leaves that one bound.
    static GLint parameter(GLenum name) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }
    static GLint levelParameter(GLint level, GLenum name) {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }

    static SDL_Window* window_;
    static SDL_GLContext context_;
};
SDL_Window* TextureUpload::window_ = nullptr;
SDL_GLContext TextureUpload::context_ = nullptr;

TEST_F(TextureUpload, FormatsFiltersAndWrapFollowTheFlags) {
    struct Case {
        uint32_t flags;
        GLint internalFormat, minFilter, magFilter, wrap;
    };
    // In the minifying filter, Linear decides the sampling inside a level and MipmapLinear the
    // blend between levels; either mipmap flag is enough to get levels. The magnifying filter
    // depends on Linear alone.
    const Case cases[] = {
        {0, GL_RGB8, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE},
        {TextureFlags::Repeat | TextureFlags::Linear, GL_RGB8, GL_LINEAR, GL_LINEAR, GL_REPEAT},
        {TextureFlags::Alpha | TextureFlags::Linear | TextureFlags::MipmapLinear, GL_RGBA8,
         GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE},
        {TextureFlags::Alpha | TextureFlags::HighColour16 | TextureFlags::Mipmap, GL_RGB5_A1,
         GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE},
        {TextureFlags::Linear | TextureFlags::Mipmap, GL_RGB8, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR,
         GL_CLAMP_TO_EDGE},
        {TextureFlags::Mipmap | TextureFlags::MipmapLinear, GL_RGB8, GL_NEAREST_MIPMAP_LINEAR,
         GL_NEAREST, GL_CLAMP_TO_EDGE},
    };
    for (const Case& c : cases) {
        Texture texture(c.flags);
        texture.allocate(16, 8);
        texture.upload();
        ASSERT_EQ(texture.uploaded, 1);
        EXPECT_NE(texture.glName, Texture::kNoGlName);
        // Uploading frees the copies in memory, so a test that needs the pixels later must save
        // them first.
        EXPECT_TRUE(texture.pixels.empty());
        EXPECT_TRUE(texture.levels.empty());
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat) << c.flags;
        EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), c.minFilter) << c.flags;
        EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), c.magFilter) << c.flags;
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), c.wrap) << c.flags;
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), c.wrap) << c.flags;
        const bool mipmapped = texture.levelCount > 0;
        // 16 × 8 shrinks through widths 8, 4 and 2 to 1 at level 4. Without mipmaps that level
        // does not exist and its width reads as 0.
        EXPECT_EQ(levelParameter(4, GL_TEXTURE_WIDTH), mipmapped ? 1 : 0) << c.flags;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextureUpload, PixelsAndLevelsArriveIntactAndLeaveAtShutdown) {
    // Width 3: RGB rows of 9 bytes, not a multiple of 4.
    Texture* texture = textureCache().registerTexture(
        std::make_unique<Texture>(TextureFlags::MipmapLinear), "odd");
    texture->allocate(3, 2);
    // 18 bytes with a largest value of 17 * 13 = 221, so no value wraps and all differ: a shifted
    // or swapped byte shows up.
    for (size_t i = 0; i < texture->pixels.size(); ++i)
        texture->pixels[i] = uint8_t(i * 13);
    const std::vector<uint8_t> pixels = texture->pixels;
    // Nothing has called buildLevels, so the average found in level 1 below also shows that
    // uploading builds the levels.
    textureCache().uploadAll();
    ASSERT_EQ(texture->uploaded, 1);
    // With the default alignment of 4, GL would pad the 9-byte rows to 12 and write past the
    // 18-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> read(pixels.size());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, pixels);
    // Level 1 is 1 × 1: the average of the 3 × 2 block.
    uint8_t level1[3] = {};
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGB, GL_UNSIGNED_BYTE, level1);
    for (int c = 0; c < 3; ++c) {
        unsigned sum = 0;
        for (int k = 0; k < 6; ++k)
            sum += pixels[k * 3 + c];
        EXPECT_EQ(level1[c], static_cast<uint8_t>(static_cast<float>(sum) * (1.0f / 6)));
    }
    // Uploading again changes nothing.
    const uint32_t name = texture->glName;
    textureCache().uploadAll();
    EXPECT_EQ(texture->glName, name);
    // TearDown stops the data files once more after this, so stopping twice has to work. The
    // context outlives both, which lets glIsTexture still be asked.
    stopDataFiles();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(textureCache().size(), 0u);
}

} // namespace
