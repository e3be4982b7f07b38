/*
 * Slides a header parser forward one byte at a time from a start offset and stops at the first
 * position it accepts.
 */
#include "tools/orvl-decode/stream_search.h"

#include <cstring>

namespace {

constexpr size_t kRiffWrapper = 60;
constexpr size_t kRiffProbe = 12;
constexpr int kSearchPositions = 250;
constexpr size_t kMinRemaining = 100;

} // namespace

long findFirstFrame(const uint8_t* bytes, size_t size, mpeg::FrameHeader& header,
                    int& frameLength) {
    size_t at = 0;
    if (size >= kRiffProbe && std::memcmp(bytes, "RIFF", 4) == 0 &&
        std::memcmp(bytes + 8, "WAVE", 4) == 0)
        at = kRiffWrapper;
    // Testing at < size first keeps the unsigned size - at from wrapping: a 40-byte RIFF file
    // starts at 60 and gives -1 at once.
    for (int tries = 0; tries < kSearchPositions && at < size && size - at > kMinRemaining;
         ++tries, ++at) {
        frameLength = mpeg::parseFrameHeader(bytes + at, size - at, header);
        if (frameLength > 0) return long(at);
    }
    return -1;
}
