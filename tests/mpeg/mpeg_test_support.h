#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/mpeg/mpeg_decoder.h"

namespace mpegtest {

std::vector<uint8_t> readFile(const std::string& path);
std::string fixture(const std::string& name);
// The shared conformance folder (ZUMARO_SHARED_DIR, else the shared folder beside the
// checkout), or "" when it is absent.
std::string conformanceDir();

struct Decoded {
    bool initialised = false;
    mpeg::PcmFormat format{};
    std::vector<uint8_t> pcm;
    std::vector<int> frameBytes; // PCM bytes of each frame
};

// Finds the first frame like the player and decodes every frame.
Decoded decodeStream(const std::vector<uint8_t>& bytes, int decimation = 0, int options = 0,
                     int limitHz = 24000);

std::vector<int16_t> samples16(const std::vector<uint8_t>& pcm, size_t skipBytes = 0);

struct Comparison {
    size_t compared = 0;
    int maxDiff = 0;
    double psnr = 0.0; // dB; 999 when identical
};
// Over the common length of both sample sequences.
Comparison compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b);

} // namespace mpegtest
