/*
 * Reads the frame back from GL, then copies it row by row in reverse order, dropping the alpha
 * byte.
 */
#include "app/picture.h"

#include "platform/gl_table.h"

#include <cstddef>

namespace {
constexpr int kReadBytesPerPixel = 4;
constexpr int kRgbBytesPerPixel = 3;
} // namespace

void readPicture(int width, int height, std::vector<uint8_t>& rgba, std::vector<uint8_t>& rgb) {
    const size_t pixels = static_cast<size_t>(width) * height;
    rgba.resize(pixels * kReadBytesPerPixel);
    rgb.resize(pixels * kRgbBytesPerPixel);
    // A row of 4-byte pixels is a multiple of 4 long at any width, so this alignment adds no
    // padding and rgba holds exactly the bytes read.
    gl().pixelStorei(GL_PACK_ALIGNMENT, kReadBytesPerPixel);
    gl().readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL delivers the bottom row first.
    for (int row = 0; row < height; ++row) {
        // With a height of 480, output row 0 comes from input row 479.
        const uint8_t* in =
            rgba.data() + static_cast<size_t>(height - 1 - row) * width * kReadBytesPerPixel;
        uint8_t* out = rgb.data() + static_cast<size_t>(row) * width * kRgbBytesPerPixel;
        for (int x = 0; x < width; ++x, in += kReadBytesPerPixel, out += kRgbBytesPerPixel) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}
