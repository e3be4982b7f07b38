// init + decodeFrame over any bytes. The first bytes choose the options; the stream is then
// fed to the decoder in chunks of random size, the way the player's buffer hands it over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/mpeg/mpeg_decoder.h"

namespace {
constexpr size_t kControlBytes = 3;
constexpr size_t kSearchPositions = 250;
// Frames decoded per input: enough for the reservoir and the overlap to carry damage along.
constexpr int kMaxFrames = 48;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kControlBytes) return 0;
    const int decimation = data[0] % 3;
    const int options = (data[1] & 0x0B) | ((data[1] & 0x80) ? mpeg::kOptionFullBand : 0);
    const int limitHz = 500 + 100 * data[2];
    // The stream in a heap block of its exact size: any read past it is caught.
    const std::vector<uint8_t> stream(data + kControlBytes, data + size);
    mpeg::FrameHeader header{};
    size_t at = 0;
    int length = 0;
    for (; at < stream.size() && at < kSearchPositions; ++at) {
        length = mpeg::parseFrameHeader(stream.data() + at, stream.size() - at, header);
        if (length > 0) break;
    }
    if (length <= 0) return 0;
    mpeg::MpegDecoder decoder;
    if (!decoder.init(header, length, decimation, 0, options, limitHz)) return 0;
    std::vector<uint8_t> out(mpeg::kMaxPcmFrameBytes);
    uint32_t chunkSeed = data[0] * 131u + data[1];
    for (int frames = 0; at < stream.size() && frames < kMaxFrames; ++frames) {
        // The bytes available end at a chunk boundary, like a partly refilled buffer.
        chunkSeed = chunkSeed * 1103515245u + 12345u;
        const size_t available = std::min(stream.size() - at, size_t(1 + (chunkSeed >> 16) % 3000));
        std::vector<uint8_t> chunk(stream.begin() + long(at),
                                   stream.begin() + long(at + available));
        const mpeg::DecodeResult r = decoder.decodeFrame(chunk.data(), chunk.size(), out.data());
        if (r.consumed == 0) {
            if (available == stream.size() - at) break;
            ++at; // resynchronise on the next byte
            continue;
        }
        if (r.produced > mpeg::kMaxPcmFrameBytes || size_t(r.consumed) > available)
            __builtin_trap();
        at += size_t(r.consumed);
    }
    return 0;
}
