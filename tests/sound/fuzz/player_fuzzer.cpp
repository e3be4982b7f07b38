// Any bytes handed to the stream player from memory are played (silently) or refused,
// never read or written out of bounds. The first byte picks the player's flags.
#include "sound/orvalis.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int kBufferSize = 45000;
constexpr int kMaxPolls = 2000;

bool started = [] {
    ORVL_Init(0);
    ORVL_SetDriver(&ORVL_NoSound);
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Decimation, 8-bit output, channel mode and gapless output, from one byte.
    const int flags = (data[0] & 0x03) | (data[0] & 0x30) | (data[0] & 0xc0) << 2 |
                      ((data[0] & 0x04) ? ORVL_MPG_GAPLESS : 0);
    // An exact copy, so a read past the end shows.
    std::vector<uint8_t> stream(data + 1, data + size);
    if (ORVL_PrepareMPG(reinterpret_cast<const char*>(stream.data()),
                        static_cast<int>(stream.size()), flags, kBufferSize,
                        ORVL_INPUT_MEMORY) == 0) {
        ORVL_PlayMPG();
        for (int polls = 0; polls < kMaxPolls && ORVL_Poll() != ORVL_STREAM_FINISHED; ++polls) {
        }
    }
    ORVL_FreeMPG();
    return 0;
}
