#pragma once

#include "data/gtz_archive.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace media_test {

inline std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// A container read with the show's reader; `unread` is what the tree left of the stream.
struct ReadContainer {
    GtzArchive archive;
    uint64_t unread = 0;
};

inline std::unique_ptr<ReadContainer> readContainer(const std::vector<uint8_t>& bytes) {
    auto c = std::make_unique<ReadContainer>();
    ByteSource source(bytes.data(), bytes.size());
    c->archive.readTree(source);
    c->unread = source.remaining();
    return c;
}

struct PictureSize {
    bool decoded = false;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb; // rows top first, three bytes a pixel
};

// Decodes a JPEG completely with the show's decoder: colour pictures only.
PictureSize decodePicture(const std::vector<uint8_t>& bytes);

} // namespace media_test
