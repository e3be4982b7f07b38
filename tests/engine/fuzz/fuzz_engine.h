#pragma once

// What the scene and material fuzz targets share: an engine that draws nowhere, fatal
// reports that come back to the target, and the input as a file, read the way the show
// reads its own.

#include <cstddef>
#include <cstdint>
#include <string>

// A fatal report the show would have ended on, thrown back to the target.
struct FatalReport {
    std::string text;
};

// Once per process: the engine started at 640 × 480 with its OpenGL calls sent nowhere,
// and every fatal report thrown as a FatalReport.
void startFuzzEngine();

// The input written to a file of the process's own temporary folder (the same file each
// time); returns its path.
const std::string& inputAsFile(const uint8_t* data, size_t size);
