#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sound/mpeg/frame_reader.h"
#include "sound/mpeg/mpeg_header.h"

// What decoding a whole MPEG audio stream the way the sound library's player decodes it (tags
// stepped over, damage skipped with silence in its place, gapless output on request) found
// besides the PCM.
struct StreamFacts {
    bool found = false;         // a first frame
    bool initialised = false;   // and the decoder took its stream
    mpeg::FrameHeader header{}; // of the first frame
    mpeg::PcmFormat format{};
    mpeg::ReadReport report;
};

// The same with all its PCM kept.
struct DecodedStream {
    bool found = false;
    bool initialised = false;
    mpeg::FrameHeader header{};
    mpeg::PcmFormat format{};
    std::vector<uint8_t> pcm;
    std::vector<int> frameBytes; // PCM bytes of each frame (after gapless trimming)
    mpeg::ReadReport report;
};

// Receives each frame's PCM in stream order.
using FrameOutput = std::function<void(const uint8_t* pcm, int bytes)>;

StreamFacts decodeMpegStream(const uint8_t* bytes, size_t size, const mpeg::ReadSettings& settings,
                             const FrameOutput& output);
DecodedStream decodeMpegStream(const uint8_t* bytes, size_t size,
                               const mpeg::ReadSettings& settings);
