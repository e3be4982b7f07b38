#include "sound/mpeg/mpeg_decoder.h"

#include <cstring>
#include <mutex>

#include "sound/mpeg/decoder_state.h"
#include "sound/mpeg/huffman.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kMaxDecimation = 2;
constexpr int kLayerISamples = 384;
constexpr int kFullFrameSamples = 1152;
constexpr int kHalfFrameSamples = 576;
constexpr int kLayer2FrameFactor = 144000;
// Lowest subband count kept whatever the decimation.
constexpr int kMinSubbandCap = 8;
// Extra Layer III lines decoded above the start of the last long scale-factor band.
constexpr int kLineLimitMargin = 8;

// The tables every decoder shares, built by the first decoder started in the process; two
// threads starting decoders at once wait for one build.
void buildTables() {
    static std::once_flag built;
    std::call_once(built, [] {
        buildHuffmanTables();
        buildSynthesisTables();
        buildLayer12Tables();
        buildLayer3Tables();
    });
}

bool allowedLayer2Pair(int kbps, int channels) {
    // Bit rates that only a single channel may use, and those it may not.
    switch (kbps) {
    case 32:
    case 48:
    case 56:
    case 80:
        return channels == 1;
    case 224:
    case 256:
    case 320:
    case 384:
        return channels == 2;
    default:
        return true;
    }
}

// Allocation table of an MPEG-1 Layer II stream (-1 for a forbidden bit-rate/mode pair).
int selectAllocTable(const FrameHeader& h, int frameLength) {
    if (h.version == 0) return 4;
    const int rate = sampleRateOf(h);
    const int channels = channelsOf(h);
    int kbps = bitRateOf(h);
    if (kbps == 0) {
        kbps = int(int64_t(frameLength) * rate / kLayer2FrameFactor);
    } else if (!allowedLayer2Pair(kbps, channels)) {
        return -1;
    }
    const int perChannel = kbps / channels;
    if ((rate == 48000 && perChannel >= 56) || (perChannel >= 56 && perChannel <= 80)) return 0;
    if (rate != 48000 && perChannel >= 96) return 1;
    if (rate != 32000 && perChannel <= 48) return 2;
    return 3;
}

// Chooses the Layer II allocation table for frames with the bit rate and mode of `h` and
// limits S to its subbands; false for a forbidden bit-rate/mode pair.
bool chooseAllocTable(DecoderState& s, const FrameHeader& h) {
    const int table = selectAllocTable(h, s.frameLength);
    if (table < 0) return false;
    s.allocTable = table;
    s.allocBitRate = h.bitRateIndex;
    s.subbandLimit = s.bandLimit < kAllocSubbands[table] ? s.bandLimit : kAllocSubbands[table];
    return true;
}

// The header at `frame`, read into `h`, when the stream set up in `s` can decode its frame:
// MPEG-2.5 has Layer III only.
bool readStreamHeader(const DecoderState& s, const uint8_t* frame, size_t available,
                      FrameHeader& h) {
    if (s.layer == 0 || available < size_t(kHeaderBytes) || !readHeaderFields(frame, h))
        return false;
    return h.syncKind != 2 || (s.layer == 3 && s.lsf);
}

// The frame's header with the stream's version, layer and rate (those of the first frame).
FrameHeader streamHeaderOf(const DecoderState& s, const FrameHeader& h) {
    FrameHeader sized = s.first;
    sized.padding = h.padding;
    sized.mode = h.mode;
    if (s.first.bitRateIndex != 0) sized.bitRateIndex = h.bitRateIndex;
    return sized;
}

// Bytes of the frame: free-format frames all have the first frame's length, the others their
// own bit rate's; then the padding slot.
int frameBytesOf(const DecoderState& s, const FrameHeader& sized) {
    const int length = sized.bitRateIndex == 0 ? s.frameLength : frameLengthOf(sized);
    return length + sized.padding * paddingSlotOf(sized);
}

} // namespace

ChannelRoutine channelRoutineFor(const DecoderState& s, int frameChannels) {
    if (frameChannels == 1)
        return s.outChannels == 2 ? ChannelRoutine::Duplicate : ChannelRoutine::Mono;
    if (s.outChannels == 2) return ChannelRoutine::Stereo;
    if (s.channelMode == kChannelLeft) return ChannelRoutine::Left;
    if (s.channelMode == kChannelRight) return ChannelRoutine::Right;
    return ChannelRoutine::Mix;
}

MpegDecoder::MpegDecoder() : state_(new DecoderState) {}
MpegDecoder::~MpegDecoder() = default;

bool MpegDecoder::init(const FrameHeader& h, int frameLength, int decimation, int, int options,
                       int limitHz) {
    if (h.layerCode == 0 || h.sampleRateIndex == 3 || h.bitRateIndex == 15) return false;
    if (h.syncKind == 2 && h.layerCode != kLayerIII) return false; // MPEG-2.5 is Layer III only
    if (frameLength <= 0 || frameLength > kMaxFrameBytes - 4) return false;
    buildTables();
    DecoderState& s = *state_;
    s = DecoderState{};
    s.first = h;
    s.layer = layerOf(h);
    s.lsf = h.version == 0 ? 1 : 0;
    s.frameLength = frameLength;
    s.decimation = decimation < 0 ? 0 : (decimation > kMaxDecimation ? kMaxDecimation : decimation);
    s.channelMode = options & kChannelMask;
    s.eightBit = (options & kOptionEightBit) != 0;
    s.streamChannels = channelsOf(h);
    s.outChannels = s.streamChannels == 1 || s.channelMode != kChannelStereo ? 1 : 2;
    const int frameSamples = s.layer == 1               ? kLayerISamples
                             : (s.layer == 2 || !s.lsf) ? kFullFrameSamples
                                                        : kHalfFrameSamples;
    s.samplesPerChannel = frameSamples >> s.decimation;
    s.bytesPerFrame = s.samplesPerChannel * s.outChannels * (s.eightBit ? 1 : 2);

    const int rate = sampleRateOf(h);
    const int limit = limitHz < kMinFrequencyLimit ? kMinFrequencyLimit : limitHz;
    int subbands = int((int64_t(limit) * 64 + rate / 2) / rate);
    const int cap = kSubbands >> s.decimation;
    if (options & kOptionFullBand) {
        subbands = subbands < cap ? subbands : cap;
    } else if (cap > kMinSubbandCap) {
        subbands = subbands < cap - 1 ? subbands : cap - 1;
    } else {
        subbands = subbands < kMinSubbandCap ? subbands : kMinSubbandCap;
    }
    s.subbandLimit = subbands;

    s.bandLimit = subbands;
    if (s.layer == 2 && !chooseAllocTable(s, h)) return false;
    if (s.layer == 3) {
        s.rateTable = (s.lsf ? (h.syncKind == 2 ? 6 : 3) : 0) + h.sampleRateIndex;
        for (int b = 0; b < kLongBands; ++b)
            s.longBound[b + 1] = s.longBound[b] + kLongBandWidth[s.rateTable][b];
        for (int b = 0; b < kShortBands; ++b)
            s.shortBound[b + 1] = s.shortBound[b] + kShortBandWidth[s.rateTable][b];
        const int lines = kSubbandLines * s.subbandLimit;
        const int lastBand = s.lsf ? s.longBound[kLongBands - 1] : kGranuleLines;
        const int margin = lastBand + kLineLimitMargin;
        s.lineLimit = (options & kOptionFullBand) || lines < margin ? lines : margin;
        if (s.lineLimit > kGranuleLines) s.lineLimit = kGranuleLines;
    }
    s.synthesis = synthesisRoutine(s.eightBit, s.decimation, s.outChannels);
    s.format = {s.outChannels,        s.samplesPerChannel * s.outChannels,
                rate >> s.decimation, s.eightBit ? 8 : 16,
                frameLength,          0};
    return true;
}

PcmFormat MpegDecoder::format() const { return state_->format; }

int MpegDecoder::frameBytes(const uint8_t* frame, size_t available) const {
    const DecoderState& s = *state_;
    FrameHeader h;
    if (!readStreamHeader(s, frame, available, h) || streamIdentity(h) != streamIdentity(s.first))
        return 0;
    const FrameHeader sized = streamHeaderOf(s, h);
    if (s.layer == 2 && selectAllocTable(sized, s.frameLength) < 0) return 0;
    const int bytes = frameBytesOf(s, sized);
    return bytes <= kMaxFrameBytes ? bytes : 0;
}

DecodeResult MpegDecoder::decodeFrame(const uint8_t* frame, size_t available, uint8_t* out) {
    DecoderState& s = *state_;
    FrameHeader h;
    if (!readStreamHeader(s, frame, available, h)) return {0, 0};
    const FrameHeader sized = streamHeaderOf(s, h);
    const int frameBytes = frameBytesOf(s, sized);
    if (frameBytes > kMaxFrameBytes || size_t(frameBytes) > available) return {0, 0};
    if (s.layer == 2 && sized.bitRateIndex != s.allocBitRate && !chooseAllocTable(s, sized))
        return {0, 0};
    std::memcpy(s.frame, frame, size_t(frameBytes));
    std::memset(s.frame + frameBytes, 0, kBitReaderPadding);
    return s.layer == 3 ? decodeLayer3(s, h, frameBytes, out)
                        : decodeLayer12(s, h, frameBytes, out);
}

void MpegDecoder::restart() { state_->reservoirFill = 0; }

} // namespace mpeg
