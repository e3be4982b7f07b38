#pragma once

#include "tools/mediagen/music/bus.h"

#include <cstdint>
#include <vector>

namespace mediagen {

// Samples LAME holds back before the first decoded sample of the input comes out: its own
// encoder delay (576) plus the decoder's filter-bank delay (529). The soundtrack starts this
// much into the music so the decoded stream is in step with the show clock.
constexpr long kCodecDelaySamples = 576 + 529;

// 16-bit stereo PCM, interleaved L R, from the bus starting at sample `first`.
std::vector<int16_t> toPcm16(const Bus& bus, long first);

// MPEG-1 Layer III, 44.1 kHz, joint stereo, 192 kbit/s constant bit rate, through the LAME
// library: no ID3 tags and no Info/Xing frame, so byte 0 is the first audio frame's header.
std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& interleaved);

} // namespace mediagen
