#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A picture of the whole desktop: rows top first, each pixel blue, green, red, then a zero
// byte in memory.
struct DesktopPhoto {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

} // namespace platform
