#pragma once

#include <cstddef>
#include <cstdint>

namespace mpeg {

// Tags that files carry around their MPEG audio: ID3v2 (versions 2.2 to 2.4, with or without
// a footer), ID3v1 and APE (with or without a header).
struct TagSpan {
    size_t bytes;       // of the tag from the position on; 0: no tag starts there
    size_t itemsBefore; // an APE footer: the bytes of its items, which lie before it
};

// The tag that starts at `bytes`, of which `available` bytes are readable.
TagSpan tagAt(const uint8_t* bytes, size_t available);

// Bytes of a fixed-size RIFF/WAVE wrapper around MPEG data that starts at `bytes`, or 0.
size_t riffWrapperAt(const uint8_t* bytes, size_t available);

} // namespace mpeg
