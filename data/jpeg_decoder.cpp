/*
 * Drives libjpeg through one picture and turns its fatal errors into a status. The constructor
 * ties the error manager to the decompressor, readHeader() attaches the memory source and checks
 * the picture, and readPixels() then decodes it, so the calls must come in that order. Both
 * methods set the jump target afresh, because a jump buffer is valid only while the function that
 * filled it is running.
 */
#include "data/jpeg_decoder.h"

#include "data/jpeg_memory_source.h"

#include <cstring>

namespace {

constexpr unsigned kRgbSamples = 3;
constexpr uint8_t kOpaque = 255;

[[noreturn]] void exitToDecoder(j_common_ptr decompressor) {
    // The standard manager is the first member of the record that holds the jump buffer.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(decompressor->err)->exit, 1);
}

} // namespace

JpegDecoder::JpegDecoder(const uint8_t* data, size_t size) : data_(data), size_(size) {
    // jpeg_std_error() fills in the standard handlers, so error_exit is replaced after it; both
    // precede jpeg_create_decompress(), which already reports through err.
    decompressor_.err = jpeg_std_error(&errors_.standard);
    errors_.standard.error_exit = exitToDecoder;
    jpeg_create_decompress(&decompressor_);
}

JpegDecoder::~JpegDecoder() { jpeg_destroy_decompress(&decompressor_); }

JpegStatus JpegDecoder::readHeader() {
    if (setjmp(errors_.exit)) return JpegStatus::Damaged;
    installMemorySource(&decompressor_, data_, size_);
    jpeg_read_header(&decompressor_, TRUE);
    if (decompressor_.out_color_space == JCS_GRAYSCALE) return JpegStatus::Greyscale;
    if (width() > kMaxJpegSide || height() > kMaxJpegSide) return JpegStatus::Damaged;
    return JpegStatus::Ok;
}

JpegStatus JpegDecoder::readPixels(uint8_t* pixels, unsigned bytesPerPixel) {
    if (setjmp(errors_.exit)) return JpegStatus::Damaged;
    jpeg_start_decompress(&decompressor_);
    const unsigned components = decompressor_.output_components;
    const uint32_t outputWidth = decompressor_.output_width;
    // Three samples are taken per pixel, so fewer would read past the row.
    if (components < kRgbSamples || outputWidth != width() ||
        decompressor_.output_height != height()) {
        return JpegStatus::Damaged;
    }
    // The row comes from libjpeg's image pool, so an error jump out of the loop leaks nothing: the
    // destructor frees it.
    JSAMPARRAY row = (*decompressor_.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&decompressor_), JPOOL_IMAGE, outputWidth * components, 1);
    const bool plainCopy = components == kRgbSamples && bytesPerPixel == kRgbSamples;
    const size_t stride = static_cast<size_t>(outputWidth) * bytesPerPixel;
    while (decompressor_.output_scanline < decompressor_.output_height) {
        // Computed before the read, which advances output_scanline. At width 5 and 3 bytes per
        // pixel the stride is 15 and row 2 starts at byte 30.
        uint8_t* out = pixels + decompressor_.output_scanline * stride;
        if (jpeg_read_scanlines(&decompressor_, row, 1) != 1) return JpegStatus::Damaged;
        const JSAMPLE* in = row[0];
        if (plainCopy) {
            std::memcpy(out, in, stride);
            continue;
        }
        for (uint32_t x = 0; x < outputWidth; ++x, in += components, out += bytesPerPixel) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            if (bytesPerPixel > kRgbSamples) out[3] = kOpaque;
        }
    }
    jpeg_finish_decompress(&decompressor_);
    return JpegStatus::Ok;
}
