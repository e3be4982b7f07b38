/*
 * Decodes a PNG file into 8-bit RGB with libpng's simplified API: reading the header gives the
 * size of the buffer, then the pixels follow. Width and height are set only on success.
 */
#include "tests/pipeline/png_read.h"

#include <png.h>

#include <cstring>

bool readPngRgb(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}
