#pragma once

#include <cstdint>
#include <vector>

// A picture of the launcher: 32-bit pixels, blue, green, red, then a fourth byte in memory,
// rows top first.
struct LauncherPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct LauncherImage {
    int id;
    LauncherPicture picture;
};

// The skin, its opacity mask and action map (one byte per skin pixel each), and every
// highlight and caption picture.
struct LauncherPictures {
    LauncherPicture skin;
    std::vector<uint8_t> mask;
    std::vector<uint8_t> actionMap;
    std::vector<LauncherImage> images;

    // The picture with that id, or null.
    const LauncherPicture* image(int id) const;
};

// Reads every picture from the program's built-in container (resource "GTZ" 131), which stays
// the archive the file loaders read until releaseLauncherArchive. A picture that is missing
// or damaged ends the program with the file loaders' message.
LauncherPictures loadLauncherPictures();
void releaseLauncherArchive();
