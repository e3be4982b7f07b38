/*
 * Turns byte streams into pictures. The JPEG readers first copy their whole block out of the
 * stream into a vector that outlives the JpegDecoder, then decode the header and after it the
 * pixels. Textures end in the shared cache, while plain pixels go back to the caller. The mask
 * reader builds on the raw one and edits a texture that is still in CPU memory.
 */
#include "data/image_readers.h"

#include "data/texture_cache.h"
#include "platform/errors.h"

namespace {

constexpr unsigned kRgbaBytes = 4;
constexpr unsigned kAlphaByte = 3;

// Callers go on without testing anything, so they count on fatalError() not returning;
// readJpegTexture would otherwise register a null texture.
void failOn(JpegStatus status) {
    if (status == JpegStatus::Greyscale) {
        fatalError(" JE veux pas de JPeg en Noire et Blanc maman ");
    }
    if (status != JpegStatus::Ok) fatalError("Erreur de Depackage de Jpeug! ");
}

std::vector<uint8_t> readAll(ByteSource& stream, uint64_t length) {
    stream.require(length);
    std::vector<uint8_t> data(static_cast<size_t>(length));
    stream.read(data.data(), data.size());
    return data;
}

} // namespace

JpegStatus decodeJpegTexture(const uint8_t* data, size_t size, uint32_t flags,
                             std::unique_ptr<Texture>& texture) {
    JpegDecoder decoder(data, size);
    JpegStatus status = decoder.readHeader();
    if (status != JpegStatus::Ok) return status;
    // The picture is built in a local texture and moved out only on Ok, so a failure half-way
    // frees it and leaves the caller's pointer alone.
    auto decoded = std::make_unique<Texture>(flags);
    decoded->allocate(decoder.width(), decoder.height());
    status = decoder.readPixels(decoded->pixels.data(), decoded->bytesPerPixel());
    if (status == JpegStatus::Ok) texture = std::move(decoded);
    return status;
}

Texture* readJpegTexture(ByteSource& stream, const std::string& name, uint64_t length,
                         uint32_t flags) {
    const std::vector<uint8_t> data = readAll(stream, length);
    std::unique_ptr<Texture> texture;
    failOn(decodeJpegTexture(data.data(), data.size(), flags | textureLoadFlags, texture));
    return textureCache().registerTexture(std::move(texture), name);
}

std::vector<uint8_t> readJpegPixels(ByteSource& stream, uint64_t length, uint32_t& width,
                                    uint32_t& height) {
    const std::vector<uint8_t> data = readAll(stream, length);
    JpegDecoder decoder(data.data(), data.size());
    failOn(decoder.readHeader());
    std::vector<uint8_t> pixels(static_cast<size_t>(decoder.width()) * decoder.height() *
                                kRgbaBytes);
    failOn(decoder.readPixels(pixels.data(), kRgbaBytes));
    width = decoder.width();
    height = decoder.height();
    return pixels;
}

int readAlphaMask(Texture& texture, ByteSource& stream) {
    const size_t count = static_cast<size_t>(texture.width) * texture.height;
    // Tested before the stream is touched, so a refusal consumes no mask bytes.
    if (texture.bytesPerPixel() != kRgbaBytes || texture.pixels.size() != count * kRgbaBytes) {
        return 0;
    }
    const std::vector<uint8_t> mask = readRawBytes(stream, texture.width, texture.height, 1);
    // Mask byte k goes to pixel byte 4k + 3: for k = 2 that is byte 11.
    for (size_t k = 0; k < count; ++k)
        texture.pixels[k * kRgbaBytes + kAlphaByte] = mask[k];
    return 1;
}

std::vector<uint8_t> readRawBytes(ByteSource& stream, uint32_t width, uint32_t height,
                                  uint32_t bytesPerPixel) {
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * bytesPerPixel, 0);
    stream.readSome(bytes.data(), bytes.size());
    return bytes;
}
