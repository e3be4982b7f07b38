/*
 * Makes JPEG test data in memory: one function fills a buffer with raw interleaved samples, the
 * other compresses such a buffer with libjpeg and returns the encoded bytes. A gradient can go
 * straight into the encoder as long as both calls get the same width, height and component count.
 */
#pragma once

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

// A baseline JPEG of `width` × `height` from interleaved samples (3 for colour, 1 for grey).
inline std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& samples, unsigned width,
                                       unsigned height, int components) {
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = width;
    compressor.image_height = height;
    compressor.input_components = components;
    compressor.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 95, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < height) {
        // The row type is non-const, though compressing only reads it. Writing a row advances
        // next_scanline, which ends the loop.
        JSAMPROW row =
            const_cast<JSAMPROW>(samples.data() + compressor.next_scanline * width * components);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    std::vector<uint8_t> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&compressor);
    // Given a null buffer and size 0, jpeg_mem_dest allocates with malloc and leaves the freeing
    // to the caller, so the bytes are copied out first.
    std::free(buffer);
    return jpeg;
}

// A smooth colour gradient, easy on the encoder so decoded samples stay close.
inline std::vector<uint8_t> gradient(unsigned width, unsigned height, int components = 3) {
    std::vector<uint8_t> samples(static_cast<size_t>(width) * height * components);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c) {
                // Integer division keeps the ramp below 255: at width 64 the last column gets 63 *
                // 255 / 64 = 251.
                samples[(y * width + x) * components + c] =
                    static_cast<uint8_t>(c == 0   ? x * 255 / width
                                         : c == 1 ? y * 255 / height
                                                  : 128);
            }
        }
    }
    return samples;
}
