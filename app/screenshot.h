#pragma once

// Writes the last presented picture to "image<number>.raw" in the working directory: R G B
// bytes, rows top first, no header. A file that cannot be created is skipped silently.
void saveScreenshot(int width, int height, int number);
