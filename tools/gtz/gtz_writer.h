#pragma once

// Writes GTZ containers: a tree of directories whose files are stored zlib-compressed at
// best compression (method 2, header 78 DA), or raw (method 1) when compression does not
// make them smaller. The top level holds directories only.

#include <cstdint>
#include <string>
#include <vector>

namespace gtz {

struct PackFile {
    std::string name;       // one path component, with extension
    std::string sourcePath; // recorded for information; readers never use it
    uint32_t time = 0;      // modification time, seconds since 1970-01-01 UTC
    std::vector<uint8_t> bytes;
};

struct PackDirectory {
    std::string name; // one path component
    std::vector<PackFile> files;
    std::vector<PackDirectory> subdirectories;
};

// The container for `topLevel`, records in the order given. Throws std::runtime_error when
// the container would not fit the format's 32-bit offsets and sizes.
std::vector<uint8_t> writeContainer(const std::vector<PackDirectory>& topLevel);

// The tree under `root` on disk, every directory's files and subdirectories sorted by name
// so the same tree always packs to the same bytes. Throws std::runtime_error when `root`
// holds a file at its top level, or something that is neither a file nor a directory.
std::vector<PackDirectory> scanTree(const std::string& root);

// scanTree(root), written to `outputPath`. Throws std::runtime_error on any failure.
void packDirectory(const std::string& root, const std::string& outputPath);

} // namespace gtz
