/*
 * Fits a 4:3 picture into the middle of a frame and averages a larger drawing down into that
 * place. layoutFrame works out the geometry, and composeFrame follows it for each picture. Pixels
 * outside the picture are never written, so the bars keep what the caller put there.
 */
#include "app/frame_layout.h"

#include <cstddef>
#include <cstring>

namespace {
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr int kRgbBytesPerPixel = 3;
} // namespace

FrameLayout layoutFrame(int width, int height, int supersample) {
    FrameLayout layout;
    layout.frameWidth = width;
    layout.frameHeight = height;
    layout.supersample = supersample;
    // as wide as the frame, unless that makes it too tall: then as tall
    layout.pictureWidth = width;
    // For 1920x1080 this gives 1440, which is too tall, so the height becomes 1080 and the width
    // 1440. The product is taken in long long so that a large side cannot overflow.
    layout.pictureHeight =
        static_cast<int>(static_cast<long long>(width) * kAspectHeight / kAspectWidth);
    if (layout.pictureHeight > height) {
        layout.pictureHeight = height;
        layout.pictureWidth =
            static_cast<int>(static_cast<long long>(height) * kAspectWidth / kAspectHeight);
    }
    // When the space left over is odd, the extra pixel goes to the right or the bottom.
    layout.left = (width - layout.pictureWidth) / 2;
    layout.top = (height - layout.pictureHeight) / 2;
    return layout;
}

FrameLayout wholeFrame(int width, int height) {
    FrameLayout layout;
    layout.frameWidth = layout.pictureWidth = width;
    layout.frameHeight = layout.pictureHeight = height;
    return layout;
}

void composeFrame(const FrameLayout& layout, const uint8_t* drawn, uint8_t* frame) {
    const int n = layout.supersample;
    // Half of this is added before dividing, to round to nearest: 1, 2, 2, 1 add up to 6, and (6 +
    // 2) / 4 gives 2.
    const unsigned blockPixels = static_cast<unsigned>(n * n);
    const size_t drawnRow = static_cast<size_t>(layout.drawnWidth()) * kRgbBytesPerPixel;
    const size_t frameRow = static_cast<size_t>(layout.frameWidth) * kRgbBytesPerPixel;
    for (int y = 0; y < layout.pictureHeight; ++y) {
        const uint8_t* block = drawn + static_cast<size_t>(y) * n * drawnRow;
        uint8_t* out = frame + static_cast<size_t>(layout.top + y) * frameRow +
                       static_cast<size_t>(layout.left) * kRgbBytesPerPixel;
        // Nothing to average at this size, so whole rows are copied.
        if (n == 1) {
            std::memcpy(out, block, drawnRow);
            continue;
        }
        for (int x = 0; x < layout.pictureWidth; ++x, block += n * kRgbBytesPerPixel) {
            for (int channel = 0; channel < kRgbBytesPerPixel; ++channel) {
                unsigned sum = 0;
                for (int dy = 0; dy < n; ++dy) {
                    const uint8_t* in = block + dy * drawnRow + channel;
                    for (int dx = 0; dx < n; ++dx)
                        sum += in[dx * kRgbBytesPerPixel];
                }
                *out++ = static_cast<uint8_t>((sum + blockPixels / 2) / blockPixels);
            }
        }
    }
}
