#pragma once

#include <cstdint>

// Writes 8-bit RGB pixels (rows top first) as a PNG file. The bytes depend on the pixels
// alone (no time stamp), so equal pictures give equal files. False when it cannot be written.
bool writePng(const char* path, const uint8_t* rgb, int width, int height);
