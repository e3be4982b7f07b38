/*
 * Writes the RGB bytes that readPicture fills to a numbered file, replacing one of the same name.
 */
#include "app/screenshot.h"

#include "app/picture.h"

#include <cstdio>

namespace {
constexpr size_t kWriteBufferSize = 4096;
constexpr size_t kNameSize = 32;
} // namespace

void saveScreenshot(int width, int height, int number) {
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> rgb;
    readPicture(width, height, rgba, rgb);
    char name[kNameSize];
    std::snprintf(name, sizeof name, "image%d.raw", number);
    std::FILE* file = std::fopen(name, "wb");
    if (!file) return;
    // The buffer has to be set before the first write to the stream.
    std::setvbuf(file, nullptr, _IOFBF, kWriteBufferSize);
    std::fwrite(rgb.data(), 1, rgb.size(), file);
    std::fclose(file);
}
