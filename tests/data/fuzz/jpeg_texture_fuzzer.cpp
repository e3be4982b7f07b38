// Decodes the input as a JPEG texture; the first byte chooses the flags.
#include "data/image_readers.h"

namespace {
// Keeps each run quick: pictures above this many pixels are only parsed, not decoded.
constexpr uint64_t kMaxFuzzPixels = 1 << 18;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint32_t flags = data[0] & TextureFlags::Used;
    JpegDecoder probe(data + 1, size - 1);
    if (probe.readHeader() != JpegStatus::Ok ||
        static_cast<uint64_t>(probe.width()) * probe.height() > kMaxFuzzPixels) {
        return 0;
    }
    std::unique_ptr<Texture> texture;
    if (decodeJpegTexture(data + 1, size - 1, flags, texture) == JpegStatus::Ok) {
        texture->buildLevels();
    }
    return 0;
}
