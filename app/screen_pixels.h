#pragma once

#include <cstdint>
#include <vector>

// Pictures of the program's own read from and put on the frame as they are, pixel for pixel,
// whatever the show's GL state (which is left as it was). RGBA, rows bottom first as GL has
// them.

// The picture [0, width) x [0, height) as drawn so far.
void readScreenPixels(int width, int height, std::vector<uint8_t>& rgba);
// `rgba` (width x height) put at (x, y) from the bottom left; `blend`: by its alpha.
void drawScreenPixels(int x, int y, int width, int height, const uint8_t* rgba, bool blend);
