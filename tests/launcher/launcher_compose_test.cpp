/*
 * Checks the two pixel operations behind the launcher's picture: blending a skin over a desktop
 * photograph by a mask, and copying an image into a frame. Each test works out the expected pixel
 * on its own, one at a time, and compares it with the frame the call has changed. The placement
 * tests use pixels that carry their own position, so a shifted or wrongly cut copy shows up as a
 * wrong value and not only as a wrong outline.
 */
#include "app/launcher_compose.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Differs from the numbered desktop's pixels and from the image values 1 to 6, so an untouched
// pixel can't be mistaken for a copied one.
constexpr uint32_t kSkin = 0xFF101010;

LauncherPicture filled(int width, int height, uint32_t pixel) {
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel)};
}

// A desktop whose every pixel tells where it is: x in the low byte, y in the next.
platform::DesktopPhoto numberedDesktop(int width, int height) {
    // Pixels go in row by row, so (3, 2) holds 0x0203. Widths above 256 would let x run into the
    // byte of y.
    platform::DesktopPhoto desktop{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            desktop.pixels.push_back(static_cast<uint32_t>(y << 8 | x));
    return desktop;
}

uint32_t channel(uint32_t pixel, int byte) { return pixel >> (8 * byte) & 0xFF; }

} // namespace

TEST(LauncherCompose, BlendWeighsDesktopAndSkinByTheMask) {
    // Channel pairs at the extremes, so one channel reaching into the next would show.
    const uint32_t pairs[][2] = {{0x00000000, 0xFFFFFFFF}, {0x00FFFFFF, 0x00000000},
                                 {0x00FF00FF, 0x0000FF00}, {0x0000FF00, 0x00FF00FF},
                                 {0x00123456, 0x00FEDCBA}, {0x00FFFFFF, 0xFFFFFFFF}};
    std::vector<uint8_t> mask(256);
    for (int m = 0; m < 256; ++m)
        mask[m] = static_cast<uint8_t>(m);
    for (const auto& pair : pairs) {
        const uint32_t desktopPixel = pair[0];
        const uint32_t skinPixel = pair[1];
        // Pixel m of the single row has mask value m, so one call covers all 256 weights.
        LauncherPicture frame = filled(256, 1, skinPixel);
        const platform::DesktopPhoto desktop{256, 1, std::vector<uint32_t>(256, desktopPixel)};
        blendOverDesktop(frame, mask.data(), desktop, 0, 0);
        EXPECT_EQ(frame.pixels[0], desktopPixel) << "a clear pixel is the desktop's";
        // Mask 0 is checked apart because the formula would darken the desktop: 255 * 255 / 256 is
        // 254, not 255. From 1 on the division by 256 does apply, so even at m = 255 a skin
        // channel of 255 comes out as 254. The top byte is expected to be 0, whatever the skin had
        // there.
        for (uint32_t m = 1; m < 256; ++m) {
            uint32_t expected = 0;
            for (int byte = 0; byte < 3; ++byte)
                expected |=
                    (channel(desktopPixel, byte) * (255 - m) + channel(skinPixel, byte) * m) / 256
                    << (8 * byte);
            ASSERT_EQ(frame.pixels[m], expected)
                << std::hex << desktopPixel << " under " << skinPixel << std::dec << ", m " << m;
        }
    }
}

TEST(LauncherCompose, OnlyPixelsOverThePhotographAreBlended) {
    // A clear mask: a pixel over the photograph becomes the desktop's, the others keep the skin.
    constexpr int kWidth = 4, kHeight = 3;
    const std::vector<uint8_t> mask(kWidth * kHeight, 0);
    const platform::DesktopPhoto desktop = numberedDesktop(5, 4);
    struct Case {
        int left, top;
    };
    // The photograph is 5 by 4. At (1, 1) the frame just fits into its far corner; at (3, -2) only
    // two pixels of the bottom row lie over it. The last three places miss it by a single pixel.
    const Case cases[] = {{0, 0}, {1, 1}, {-2, 1}, {3, -2}, {2, 2}, {5, 0}, {0, 4}, {-4, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        LauncherPicture frame = filled(kWidth, kHeight, kSkin);
        blendOverDesktop(frame, mask.data(), desktop, c.left, c.top);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int dx = c.left + x, dy = c.top + y;
                const bool over = dx >= 0 && dy >= 0 && dx < desktop.width && dy < desktop.height;
                EXPECT_EQ(frame.pixels[y * kWidth + x],
                          over ? static_cast<uint32_t>(dy << 8 | dx) : kSkin)
                    << x << "," << y;
            }
    }
}

TEST(LauncherCompose, ImagesAreCopiedAndCutAtTheFrame) {
    constexpr int kWidth = 4, kHeight = 3;
    LauncherPicture image{3, 2, {}};
    for (uint32_t i = 1; i <= 6; ++i)
        image.pixels.push_back(i);
    struct Case {
        int x, y;
    };
    // At (2, 2) only the image's pixels 1 and 2 land in the frame, at (-1, -1) only 5 and 6. The
    // last three places lie just outside it, where nothing may be drawn.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, -1}, {-2, 1}, {4, 0}, {0, 3}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        LauncherPicture frame = filled(kWidth, kHeight, kSkin);
        drawImage(frame, image, c.x, c.y);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int ix = x - c.x, iy = y - c.y;
                const bool inside = ix >= 0 && iy >= 0 && ix < image.width && iy < image.height;
                EXPECT_EQ(frame.pixels[y * kWidth + x],
                          inside ? image.pixels[iy * image.width + ix] : kSkin)
                    << x << "," << y;
            }
    }
}
