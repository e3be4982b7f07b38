#pragma once

#include <cstdint>

namespace mpeg {

constexpr int kSubbands = 32;
constexpr int kMaxChannels = 2;
// Past DCT outputs the 512-tap window spans: 16 steps of 2 x 32 values.
constexpr int kSynthesisSteps = 16;
// The history is written downwards through a longer buffer, so that the window always reads 16
// rows in a row; when the bottom is reached, the newest rows move back to the top.
constexpr int kSynthesisRows = 48;

// Polyphase synthesis history of one channel.
struct SynthesisChannel {
    alignas(16) float history[kSynthesisRows][2 * kSubbands];
    int step; // row of the newest DCT output; rows step .. step + 15 are the window's
};

struct SynthesisBank {
    SynthesisChannel channel[kMaxChannels];
};

// Turns `slots` groups of 32 subband samples per output channel (channel c reads
// in[c][slot * 32 + subband]) into interleaved PCM at `out`. One routine exists for each
// output sample size, decimation and output channel count.
using SynthesisRoutine = void (*)(SynthesisBank& bank, const float* const* in, int slots,
                                  uint8_t* out);

// Builds the window and cosine tables once.
void buildSynthesisTables();
void clearSynthesis(SynthesisBank& bank);
// decimation 0..2, channels 1..2.
SynthesisRoutine synthesisRoutine(bool eightBit, int decimation, int channels);

} // namespace mpeg
