#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit RGB PNG file as rows top first; false when it cannot be read.
bool readPngRgb(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height);
