#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>

enum class JpegStatus {
    Ok,
    Damaged,   // libjpeg refused the data, or the picture is larger than we accept
    Greyscale, // one-channel pictures are not wanted
};

// Pictures wider or taller than this are refused as damaged.
constexpr uint32_t kMaxJpegSide = 16384;

// libjpeg's error manager with the jump back into the decoder that replaces its exit.
struct JpegErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf exit;
};

// Baseline JPEG decoding with libjpeg from one memory buffer (not copied; it must outlive
// the decoder). Library errors come back as JpegStatus::Damaged, never as an exit.
class JpegDecoder {
  public:
    JpegDecoder(const uint8_t* data, size_t size);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Reads the header; width() and height() are valid after Ok.
    JpegStatus readHeader();
    uint32_t width() const { return decompressor_.image_width; }
    uint32_t height() const { return decompressor_.image_height; }

    // Decodes the picture row by row into `pixels` (width × height × bytesPerPixel bytes):
    // R, G, B, and A = 255 when bytesPerPixel is 4.
    JpegStatus readPixels(uint8_t* pixels, unsigned bytesPerPixel);

  private:
    jpeg_decompress_struct decompressor_{};
    JpegErrorManager errors_{};
    const uint8_t* data_;
    size_t size_;
};
