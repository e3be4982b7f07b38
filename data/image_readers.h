#pragma once

#include "data/byte_source.h"
#include "data/jpeg_decoder.h"
#include "data/texture.h"

#include <memory>
#include <string>
#include <vector>

// Decodes a JPEG into a new texture carrying `flags` (RGB, or RGBA with A = 255 under
// Alpha or HighColour16). `texture` is set only when the result is Ok.
JpegStatus decodeJpegTexture(const uint8_t* data, size_t size, uint32_t flags,
                             std::unique_ptr<Texture>& texture);

// The JPEG texture decoder: reads `length` bytes, decodes them into a texture with `flags`
// ORed with textureLoadFlags and registers it in the cache under `name` with no reference.
// A damaged or grey-scale picture is fatal.
Texture* readJpegTexture(ByteSource& stream, const std::string& name, uint64_t length,
                         uint32_t flags);

// The JPEG pixel decoder: reads `length` bytes and decodes them into RGBA pixels (A = 255)
// whatever the flags. A damaged or grey-scale picture is fatal.
std::vector<uint8_t> readJpegPixels(ByteSource& stream, uint64_t length, uint32_t& width,
                                    uint32_t& height);

// Writes width × height mask bytes into the alpha bytes of an RGBA texture's CPU pixels.
// Returns 1, or 0 when the texture has no RGBA pixels any more (already uploaded).
int readAlphaMask(Texture& texture, ByteSource& stream);

// width × height × bytesPerPixel bytes; what the stream lacks is left 0.
std::vector<uint8_t> readRawBytes(ByteSource& stream, uint32_t width, uint32_t height,
                                  uint32_t bytesPerPixel);
