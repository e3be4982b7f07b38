// The frame reader over any bytes: tags, the first-frame search, resynchronisation after
// damage, gapless trimming, the decoder's init and decodeFrame. The first bytes choose the
// options; the stream is then handed over through a window of random size, the way the
// player's buffer hands it over, each window in a heap block of its exact size so that any
// read past it is caught.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/mpeg/frame_reader.h"

namespace {
constexpr size_t kControlBytes = 3;
constexpr uint8_t kGaplessBit = 0x80;
// Frames decoded per input: enough for the reservoir and the overlap to carry damage along.
constexpr int kMaxFrames = 48;
constexpr size_t kMaxExtraWindow = 3000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kControlBytes) return 0;
    mpeg::ReadSettings settings;
    settings.decimation = data[0] % 3;
    settings.gapless = (data[0] & kGaplessBit) != 0;
    settings.options = (data[1] & 0x0B) | ((data[1] & 0x80) ? mpeg::kOptionFullBand : 0);
    settings.limitHz = 500 + 100 * data[2];
    const std::vector<uint8_t> stream(data + kControlBytes, data + size);
    mpeg::FrameReader reader(mpeg::kMpegDecoderCodec, settings);
    std::vector<uint8_t> out(mpeg::kMaxPcmFrameBytes);
    uint32_t chunkSeed = data[0] * 131u + data[1];
    size_t at = 0;
    for (int frames = 0; frames < kMaxFrames;) {
        // The reader's look-ahead and a random part more, or all that is left.
        chunkSeed = chunkSeed * 1103515245u + 12345u;
        const size_t left = stream.size() - at;
        const size_t window = mpeg::kWalkLookahead + (chunkSeed >> 16) % kMaxExtraWindow;
        const bool ended = window >= left;
        const std::vector<uint8_t> chunk(stream.begin() + long(at),
                                         stream.begin() + long(at + (ended ? left : window)));
        const mpeg::ReadStep step = reader.step(chunk.data(), chunk.size(), ended, out.data());
        if (step.produced < 0 || step.produced > mpeg::kMaxPcmFrameBytes ||
            step.consumed > chunk.size())
            __builtin_trap();
        at += step.consumed;
        if (step.event == mpeg::ReadEvent::Frame) ++frames;
        if (step.event != mpeg::ReadEvent::Frame && step.event != mpeg::ReadEvent::Skipped &&
            step.event != mpeg::ReadEvent::Started)
            break;
    }
    return 0;
}
