// mediagen-icons <dir>: the program's icon in every size as <dir>/<N>x<N>/apps/zumaro.png,
// the layout of an icon theme's folders.
#include "app/png_file.h"
#include "tools/mediagen/icon.h"
#include "tools/mediagen/kit/image_files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The sizes a desktop picks from, in pixels.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Draws the icon afresh at this size, with no scaling from another, and flattens its float colours
// to three bytes per pixel, red first.
bool writeIcon(const std::filesystem::path& file, int size) {
    const mediagen::Picture pic = mediagen::drawIcon(size);
    std::vector<uint8_t> rgb;
    rgb.reserve(pic.pixels.size() * 3);
    for (const mediagen::Colour& c : pic.pixels)
        rgb.insert(rgb.end(),
                   {mediagen::toByte(c.r), mediagen::toByte(c.g), mediagen::toByte(c.b)});
    return writePng(file.c_str(), rgb.data(), size, size);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mediagen-icons <dir>\n");
        // Status 2 marks a wrong command line, 1 a failed write.
        return 2;
    }
    // Stops at the first failure; icons already written stay on disk.
    for (int size : kIconSizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        // This overload does not throw, and its error is not read: a folder that could not be made
        // is left to show as a failed write below.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (!writeIcon(folder / "zumaro.png", size)) {
            std::fprintf(stderr, "mediagen-icons: cannot write %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
