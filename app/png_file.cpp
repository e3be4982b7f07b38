/*
 * Writes one RGB picture to a PNG file through libpng, with a single exit path that releases the
 * libpng structures and closes the file whether or not the writing worked.
 */
#include "app/png_file.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace {
// Fast compression: capture writes every frame of the show.
constexpr int kCompressionLevel = 1;
constexpr int kRgbBytesPerPixel = 3;
} // namespace

bool writePng(const char* path, const uint8_t* rgb, int width, int height) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back here with a value other than 0. The block is then
    // skipped and written stays false.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, kCompressionLevel);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int row = 0; row < height; ++row)
            png_write_row(png, rgb + static_cast<size_t>(row) * width * kRgbBytesPerPixel);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first in the test so that it runs after a failure too. It flushes buffered
    // data, so its own failure also counts.
    return std::fclose(file) == 0 && written;
}
