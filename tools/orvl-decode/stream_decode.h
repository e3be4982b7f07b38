#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/mpeg/frame_reader.h"
#include "sound/mpeg/mpeg_header.h"

// A whole MPEG audio stream decoded the way the sound library's player decodes it: tags
// stepped over, damage skipped with silence in its place, gapless output on request.
struct DecodedStream {
    bool found = false;         // a first frame
    bool initialised = false;   // and the decoder took its stream
    mpeg::FrameHeader header{}; // of the first frame
    mpeg::PcmFormat format{};
    std::vector<uint8_t> pcm;
    std::vector<int> frameBytes; // PCM bytes of each frame (after gapless trimming)
    mpeg::ReadReport report;
};

DecodedStream decodeMpegStream(const uint8_t* bytes, size_t size,
                               const mpeg::ReadSettings& settings);
