#pragma once

#include "tools/mediagen/kit/picture.h"

#include <cstdint>
#include <vector>

namespace mediagen {

using Bytes = std::vector<uint8_t>;

// Baseline colour JPEG, always 3 components (a grey-looking picture is still written in
// colour: the show refuses grey-scale files). Fixed settings, so the bytes never vary.
// `optimiseHuffman` off keeps the standard tables, whose output zlib can still shrink (the
// launcher's container holds every file compressed).
Bytes encodeJpeg(const Picture& pic, int quality = 90, bool optimiseHuffman = true);

// The same for a picture used as a texture: both sides must be powers of two (throws if not).
Bytes encodeTextureJpeg(const Picture& pic, int quality = 90);

// A RAW mask: one byte per pixel, rows top to bottom, 0 transparent .. 255 opaque.
Bytes encodeRaw(const Mask& mask);

// 0..1 float to a byte, clamped and rounded.
uint8_t toByte(float v);

} // namespace mediagen
