#pragma once

#include <cstdint>

#include "sound/mpeg/bit_reader.h"
#include "sound/mpeg/mpeg_decoder.h"
#include "sound/mpeg/mpeg_header.h"
#include "sound/mpeg/synthesis.h"

namespace mpeg {

constexpr int kGranuleLines = 576;
constexpr int kSubbandLines = 18;
constexpr int kLongBands = 22;
constexpr int kShortBands = 13;
constexpr int kShortWindows = 3;
constexpr int kMaxGranules = 2;
// Layer I/II subband sample slots per frame (Layer II: 12 granules of 3).
constexpr int kMaxSubbandSlots = 36;
// Bit reservoir: compacted once it holds this much, sized for one more frame on top.
constexpr int kReservoirCompactAt = 6693;
constexpr int kReservoirCapacity = kReservoirCompactAt + kMaxFrameBytes;

enum class ChannelRoutine { Mono, Stereo, Mix, Left, Right, Duplicate };

struct DecoderState {
    // Stream, fixed at init.
    FrameHeader first{};
    int layer = 0;       // 1..3
    int lsf = 0;         // 1 for MPEG-2 and MPEG-2.5
    int rateTable = 0;   // scale-factor band table index
    int frameLength = 0; // without padding
    int decimation = 0;
    int channelMode = 0; // kChannelStereo ...
    bool eightBit = false;
    int streamChannels = 0;
    int outChannels = 0;
    int samplesPerChannel = 0;
    int bytesPerFrame = 0;
    int subbandLimit = 0; // S
    int lineLimit = 0;    // L (Layer III)
    int allocTable = 0;   // Layer II
    int allocBitRate = 0; // Layer II: the bit-rate index the table was chosen for
    int bandLimit = 0;    // S before the Layer II table's own limit
    SynthesisRoutine synthesis = nullptr;
    PcmFormat format{};

    SynthesisBank bank{};
    uint8_t frame[kMaxFrameBytes + kBitReaderPadding] = {};
    float subbandSamples[kMaxChannels][kMaxSubbandSlots * kSubbands] = {};

    // Layer III.
    int longBound[kLongBands + 1] = {};
    int shortBound[kShortBands + 1] = {};
    uint8_t reservoir[kReservoirCapacity + kBitReaderPadding] = {};
    int reservoirFill = 0;
    // By slot, then subband (the IMDCT's output order).
    alignas(16) float overlap[kMaxChannels][kGranuleLines] = {};
    int overlapSubbands[kMaxChannels] = {};
    // A frame's subband samples, granule after granule, for the polyphase synthesis.
    alignas(16) float hybrid[kMaxChannels][kMaxGranules * kSubbandLines * kSubbands] = {};
};

// Per-frame channel routine for a frame of `frameChannels` channels.
ChannelRoutine channelRoutineFor(const DecoderState& s, int frameChannels);

DecodeResult decodeLayer12(DecoderState& s, const FrameHeader& h, int frameBytes, uint8_t* out);
DecodeResult decodeLayer3(DecoderState& s, const FrameHeader& h, int frameBytes, uint8_t* out);
// Builds the Layer I/II and Layer III computed tables once.
void buildLayer12Tables();
void buildLayer3Tables();

} // namespace mpeg
