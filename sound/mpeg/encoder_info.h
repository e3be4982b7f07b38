#pragma once

#include <cstddef>
#include <cstdint>

namespace mpeg {

// What an encoder's Info (or Xing) frame records. LAME, and FFmpeg's writer after it, put this
// frame without audio in front of a Layer III stream; the LAME tag in it holds the encoder's
// delay and padding in samples.
struct EncoderInfo {
    bool present = false; // the frame is an Info/Xing frame
    int frameSamples = 0; // samples per channel in each frame: 1152, or 576 in MPEG-2 and 2.5
    int delay = -1;       // samples the encoder put before the audio; -1 without a LAME tag
    int padding = -1;     // samples it added after the audio; -1 without a LAME tag
};

// Samples that a Layer III decoder's own filter bank delays the audio by, on top of the
// encoder's delay; the padding covers them at the end.
constexpr int kDecoderDelaySamples = 529;

// Reads the Info frame, if `frame` (`bytes` long) is one.
EncoderInfo readEncoderInfo(const uint8_t* frame, size_t bytes);

} // namespace mpeg
