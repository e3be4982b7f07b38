#pragma once

#include <cstdint>
#include <vector>

// Reads the width x height picture of the current frame into `rgb` as R G B bytes, rows top
// first; `rgba` is the read buffer (both are resized as needed, so callers can keep them).
void readPicture(int width, int height, std::vector<uint8_t>& rgba, std::vector<uint8_t>& rgb);
