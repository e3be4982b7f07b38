/*
 * Maps a file name to its container by its ending, whatever the case, and holds the null-ended
 * preset list.
 */
#include "app/video_options.h"

#include <algorithm>
#include <cctype>
#include <cstring>

const char* const kVideoPresets[] = {"ultrafast", "superfast", "veryfast", "faster",
                                     "fast",      "medium",    "slow",     "slower",
                                     "veryslow",  "placebo",   nullptr};

namespace {

struct Container {
    const char* extension;
    const char* format;
};
constexpr Container kContainers[] = {{".mp4", "mp4"}, {".mkv", "matroska"}};

std::string lowercase(std::string text) {
    // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes
    // beyond ASCII can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

const char* videoContainerFor(const std::string& path) {
    const std::string name = lowercase(path);
    for (const Container& container : kContainers) {
        const size_t length = std::strlen(container.extension);
        // Keeps the subtraction from wrapping on short names and refuses a bare ".mp4". "Clip.MP4"
        // has 8 characters, so its last 4 are compared.
        if (name.size() > length &&
            name.compare(name.size() - length, length, container.extension) == 0)
            return container.format;
    }
    return nullptr;
}
