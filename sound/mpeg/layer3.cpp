// Layer III frames: side information, bit reservoir, granules and the channel routines.
#include <cstring>

#include "sound/mpeg/layer3.h"

namespace mpeg {
namespace {

constexpr int kCrcBytes = 2;
constexpr int kMidSideGain = 2; // 2^(-2/4) = 1/sqrt(2)
constexpr int kMixGain = 4;     // 2^(-4/4) = 1/2 per channel
constexpr int kModeExtMidSide = 2;
constexpr int kModeExtIntensity = 1;
constexpr uint8_t kSilence8 = 128;

void writeSilence(const DecoderState& s, uint8_t* out) {
    std::memset(out, s.eightBit ? kSilence8 : 0, size_t(s.bytesPerFrame));
}

// Appends a frame's main data; returns false when its main-data begin reaches before the
// reservoir (the frame is then silent).
bool appendMainData(DecoderState& s, const uint8_t* data, int length, int mainDataBegin,
                    int& start) {
    if (s.reservoirFill >= kReservoirCompactAt) {
        const int keep = mainDataBegin < s.reservoirFill ? mainDataBegin : s.reservoirFill;
        std::memmove(s.reservoir, s.reservoir + s.reservoirFill - keep, size_t(keep));
        s.reservoirFill = keep;
    }
    const bool available = mainDataBegin <= s.reservoirFill;
    start = s.reservoirFill - mainDataBegin;
    std::memcpy(s.reservoir + s.reservoirFill, data, size_t(length));
    s.reservoirFill += length;
    std::memset(s.reservoir + s.reservoirFill, 0, kBitReaderPadding);
    return available;
}

// Adds the second channel's overlap into the first's, for a granule transformed once.
void mergeOverlap(DecoderState& s) {
    for (int i = 0; i < kGranuleLines; ++i)
        s.overlap[0][i] += s.overlap[1][i];
    std::memset(s.overlap[1], 0, sizeof s.overlap[1]);
    if (s.overlapSubbands[1] > s.overlapSubbands[0]) s.overlapSubbands[0] = s.overlapSubbands[1];
    s.overlapSubbands[1] = 0;
}

// Both channels of a granule mixed into `out`; `scratch` holds the second channel's samples
// when the two are transformed apart.
void mixGranule(DecoderState& s, const GranuleChannel* g, Spectrum* sp, float* out,
                float* scratch) {
    if (g[0].blockType == g[1].blockType && !g[0].lowSubbandsNormal && !g[1].lowSubbandsNormal) {
        const int n = sp[0].count > sp[1].count ? sp[0].count : sp[1].count;
        for (int i = 0; i < n; ++i)
            sp[0].line[i] += sp[1].line[i];
        sp[0].count = n;
        mergeOverlap(s);
        hybridSynthesis(s, g[0], sp[0], 0, out);
        return;
    }
    hybridSynthesis(s, g[0], sp[0], 0, out);
    hybridSynthesis(s, g[1], sp[1], 1, scratch);
    for (int i = 0; i < kSubbandLines * kSubbands; ++i)
        out[i] += scratch[i];
}

// One granule through the hybrid synthesis of the channel routine, into out[0] (and out[1] in
// stereo).
void transformGranule(DecoderState& s, ChannelRoutine routine, const GranuleChannel* g,
                      Spectrum* sp, float* const* out) {
    switch (routine) {
    case ChannelRoutine::Stereo:
        hybridSynthesis(s, g[0], sp[0], 0, out[0]);
        hybridSynthesis(s, g[1], sp[1], 1, out[1]);
        break;
    case ChannelRoutine::Right:
        hybridSynthesis(s, g[1], sp[1], 1, out[0]);
        break;
    case ChannelRoutine::Mix:
        mixGranule(s, g, sp, out[0], out[1]);
        break;
    default: // Mono, Left, Duplicate
        hybridSynthesis(s, g[0], sp[0], 0, out[0]);
        break;
    }
}

} // namespace

void buildLayer3Tables() {
    buildLayer3SpectrumTables();
    buildLayer3HybridTables();
    buildLayer3StereoTables();
}

DecodeResult decodeLayer3(DecoderState& s, const FrameHeader& h, int frameBytes, uint8_t* out) {
    const DecodeResult done{frameBytes, s.bytesPerFrame};
    const int channels = channelsOf(h);
    const int headerBytes = kHeaderBytes + (h.protection ? 0 : kCrcBytes);
    BitReader br(s.frame, size_t(frameBytes) * 8, size_t(headerBytes) * 8);
    SideInfo si;
    readSideInfo(br, s.lsf, channels, si);
    const int mainStart = headerBytes + sideInfoBytes(s.lsf, channels);
    const int mainLength = frameBytes > mainStart ? frameBytes - mainStart : 0;
    int start = 0;
    if (!appendMainData(s, s.frame + mainStart, mainLength, si.mainDataBegin, start)) {
        writeSilence(s, out);
        return done;
    }

    const ChannelRoutine routine = channelRoutineFor(s, channels);
    const bool joint = h.mode == kModeJointStereo;
    const bool midSide = joint && (h.modeExtension & kModeExtMidSide);
    const bool intensity = joint && (h.modeExtension & kModeExtIntensity);
    const int gainOffset =
        (midSide ? kMidSideGain : 0) + (routine == ChannelRoutine::Mix ? kMixGain : 0);
    BitReader main(s.reservoir, size_t(s.reservoirFill) * 8, size_t(start) * 8);
    size_t pos = size_t(start) * 8;
    // Every granule's spectra first, while the Huffman tables are in the cache, then the
    // transforms of each granule.
    ScaleFactors sf[kMaxGranules][kMaxChannels] = {};
    Spectrum sp[kMaxGranules][kMaxChannels];
    for (int gr = 0; gr < si.granules; ++gr) {
        GranuleChannel* g = si.gr[gr];
        for (int ch = 0; ch < channels; ++ch) {
            main.seek(pos);
            const size_t end = pos + size_t(g[ch].part23Length);
            if (s.lsf) {
                readScaleFactorsMpeg2(main, g[ch], intensity && ch == 1, sf[gr][ch]);
            } else {
                if (gr > 0) sf[gr][ch] = sf[gr - 1][ch]; // scale factors granule 1 reuses
                readScaleFactorsMpeg1(main, g[ch], si.scfsi[ch], gr, sf[gr][ch]);
            }
            decodeSpectrum(s, main, end, g[ch], sf[gr][ch], gainOffset, sp[gr][ch]);
            pos = end;
        }
    }
    constexpr int kGranuleSamples = kSubbandLines * kSubbands;
    for (int gr = 0; gr < si.granules; ++gr) {
        GranuleChannel* g = si.gr[gr];
        if (channels == 2) processStereo(s, h, g[1], sf[gr][1], sp[gr][0], sp[gr][1]);
        float* const granuleOut[2] = {s.hybrid[0] + gr * kGranuleSamples,
                                      s.hybrid[1] + gr * kGranuleSamples};
        transformGranule(s, routine, g, sp[gr], granuleOut);
    }
    // The whole frame's subband samples through the polyphase synthesis at once.
    const float* in[2] = {s.hybrid[0],
                          routine == ChannelRoutine::Duplicate ? s.hybrid[0] : s.hybrid[1]};
    s.synthesis(s.bank, in, kSubbandLines * si.granules, out);
    return done;
}

} // namespace mpeg
