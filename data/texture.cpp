#include "data/texture.h"

#include <algorithm>

uint32_t textureLoadFlags = 0;

namespace {
constexpr unsigned kRgbBytes = 3;
constexpr unsigned kRgbaBytes = 4;

uint32_t halved(uint32_t size, uint32_t times) {
    for (uint32_t i = 0; i < times && size > 1; ++i)
        size /= 2;
    return size;
}

// Destination pixel (x, y) is the average of the fx × fy source block at (x·fx, y·fy):
// the channel sums times the single-precision 1 / (fx·fy), truncated.
void averageBlocks(const uint8_t* source, uint32_t sourceWidth, uint32_t sourceHeight,
                   uint8_t* destination, uint32_t width, uint32_t height, unsigned channels) {
    const uint32_t fx = sourceWidth / width;
    const uint32_t fy = sourceHeight / height;
    const float scale = 1.0f / static_cast<float>(fx * fy);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* out = destination + (static_cast<size_t>(y) * width + x) * channels;
            for (unsigned c = 0; c < channels; ++c) {
                uint32_t sum = 0;
                for (uint32_t by = 0; by < fy; ++by) {
                    const uint8_t* row =
                        source +
                        (static_cast<size_t>(y * fy + by) * sourceWidth + x * fx) * channels + c;
                    for (uint32_t bx = 0; bx < fx; ++bx)
                        sum += row[bx * channels];
                }
                out[c] = static_cast<uint8_t>(static_cast<float>(sum) * scale);
            }
        }
    }
}

// averageBlocks for the blocks of one halving (at most 2 × 2), unrolled. Their area is a power
// of two, so a shift gives the same bytes as the float scale: the sum converts exactly and the
// scale only moves its exponent.
template <unsigned Channels, uint32_t Fx, uint32_t Fy>
void halveBlocks(const uint8_t* source, uint32_t sourceWidth, uint8_t* destination, uint32_t width,
                 uint32_t height) {
    constexpr unsigned kShift = (Fx - 1) + (Fy - 1);
    const size_t sourceRow = static_cast<size_t>(sourceWidth) * Channels;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* block = source + static_cast<size_t>(y) * Fy * sourceRow;
        uint8_t* out = destination + static_cast<size_t>(y) * width * Channels;
        for (uint32_t x = 0; x < width; ++x, block += Fx * Channels, out += Channels) {
            for (unsigned c = 0; c < Channels; ++c) {
                uint32_t sum = 0;
                for (uint32_t by = 0; by < Fy; ++by)
                    for (uint32_t bx = 0; bx < Fx; ++bx)
                        sum += block[by * sourceRow + bx * Channels + c];
                out[c] = static_cast<uint8_t>(sum >> kShift);
            }
        }
    }
}

using Halving = void (*)(const uint8_t*, uint32_t, uint8_t*, uint32_t, uint32_t);
// Indexed by [fx - 1][fy - 1].
template <unsigned Channels>
constexpr Halving kHalvings[2][2] = {
    {halveBlocks<Channels, 1, 1>, halveBlocks<Channels, 1, 2>},
    {halveBlocks<Channels, 2, 1>, halveBlocks<Channels, 2, 2>},
};
constexpr uint32_t kLargestHalving = 2;

// One level from the level above it; the halvings of the usual sizes take the unrolled path.
void averageLevel(const uint8_t* source, uint32_t sourceWidth, uint32_t sourceHeight,
                  uint8_t* destination, uint32_t width, uint32_t height, unsigned channels) {
    const uint32_t fx = sourceWidth / width;
    const uint32_t fy = sourceHeight / height;
    if (fx > kLargestHalving || fy > kLargestHalving) {
        averageBlocks(source, sourceWidth, sourceHeight, destination, width, height, channels);
        return;
    }
    const auto& halvings = channels == kRgbaBytes ? kHalvings<kRgbaBytes> : kHalvings<kRgbBytes>;
    halvings[fx - 1][fy - 1](source, sourceWidth, destination, width, height);
}
} // namespace

unsigned Texture::bytesPerPixel() const {
    return (flags & (TextureFlags::Alpha | TextureFlags::HighColour16)) ? kRgbaBytes : kRgbBytes;
}

bool Texture::mipmapped() const {
    return (flags & (TextureFlags::Mipmap | TextureFlags::MipmapLinear)) != 0;
}

uint32_t Texture::levelWidth(uint32_t level) const { return halved(width, level); }
uint32_t Texture::levelHeight(uint32_t level) const { return halved(height, level); }

void Texture::allocate(uint32_t newWidth, uint32_t newHeight) {
    width = newWidth;
    height = newHeight;
    const size_t bpp = bytesPerPixel();
    pixels.assign(static_cast<size_t>(width) * height * bpp, 0);
    levelCount = 0;
    levels.clear();
    if (!mipmapped()) return;
    uint32_t w = width;
    uint32_t h = height;
    do { // a 1 × 1 picture still gets one 1 × 1 level
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
        ++levelCount;
        levels.emplace_back(static_cast<size_t>(w) * h * bpp, 0);
    } while (w != 1 || h != 1);
}

void Texture::buildLevels() {
    const uint8_t* source = pixels.data();
    for (uint32_t level = 1; level <= levelCount; ++level) {
        averageLevel(source, levelWidth(level - 1), levelHeight(level - 1),
                     levels[level - 1].data(), levelWidth(level), levelHeight(level),
                     bytesPerPixel());
        source = levels[level - 1].data();
    }
}

int Texture::release() {
    // A texture nobody holds is not freed here (the cache's shutdown frees it).
    if (refCount == 0) return 0;
    if (--refCount != 0) return 0;
    freeAll();
    return 1;
}
