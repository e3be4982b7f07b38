#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/mpeg/mpeg_decoder.h"
#include "tools/orvl-decode/stream_decode.h"

namespace mpegtest {

std::vector<uint8_t> readFile(const std::string& path);
std::string fixture(const std::string& name);
// The shared conformance folder (ZUMARO_SHARED_DIR, else the shared folder beside the
// checkout), or "" when it is absent.
std::string conformanceDir();

using Decoded = DecodedStream;

// Decodes a whole stream the way the player does (orvl-decode's decoding).
Decoded decodeStream(const std::vector<uint8_t>& bytes, int decimation = 0, int options = 0,
                     int limitHz = 24000, bool gapless = false);

// Offsets of the frames of a clean stream that starts with a frame.
std::vector<size_t> frameStarts(const std::vector<uint8_t>& stream);

std::vector<int16_t> samples16(const std::vector<uint8_t>& pcm, size_t skipBytes = 0);

struct Comparison {
    size_t compared = 0;
    int maxDiff = 0;
    double psnr = 0.0; // dB; 999 when identical
};
// Over the common length of both sample sequences.
Comparison compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b);

} // namespace mpegtest
