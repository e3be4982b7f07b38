#pragma once

// Layer III stages shared by the frame decoder's units.
#include "sound/mpeg/bit_reader.h"
#include "sound/mpeg/decoder_state.h"

namespace mpeg {

constexpr int kBlockLong = 0;
constexpr int kBlockStart = 1;
constexpr int kBlockShort = 2;
constexpr int kBlockStop = 3;

// Mixed blocks: long bands cover the first kMixedLongLines lines (8 scale factors in MPEG-1,
// 6 in MPEG-2), short bands follow from kMixedShortStart.
constexpr int kMixedLongLines = 36;
constexpr int kMixedLongBandsMpeg1 = 8;
constexpr int kMixedLongBandsMpeg2 = 6;
constexpr int kMixedShortStart = 3;
// With the mixed-block flag the two lowest subbands take the normal window, whatever the
// block type of the rest.
constexpr int kMixedLongSubbands = 2;

struct GranuleChannel {
    int part23Length;
    int bigValues;
    int globalGain;
    int scalefacCompress;
    int windowSwitching;
    int blockType;
    int mixed;             // mixed short block: long bands below, short bands above
    int lowSubbandsNormal; // the transmitted mixed-block flag, for any switched block type
    int tableSelect[3];
    int subblockGain[3];
    int region0Count;
    int region1Count;
    int preflag;
    int scalefacScale;
    int count1Table;
};

struct SideInfo {
    int mainDataBegin;
    int scfsi[kMaxChannels];
    int granules;
    GranuleChannel gr[kMaxGranules][kMaxChannels];
};

// Scale factors of one granule and channel; for the intensity positions of MPEG-2 also the
// largest value each band's length allows (that value marks "no intensity").
struct ScaleFactors {
    int longBand[kLongBands];
    int shortBand[kShortBands][kShortWindows];
    int longMax[kLongBands];
    int shortMax[kShortBands];
};

// Spectrum of one granule and channel: requantised lines and the count of lines up to the
// last nonzero one.
struct Spectrum {
    float line[kGranuleLines + 4];
    int count;
};

void buildLayer3SpectrumTables();
void buildLayer3HybridTables();
void buildLayer3StereoTables();
// Bytes of side information.
int sideInfoBytes(int lsf, int channels);
void readSideInfo(BitReader& br, int lsf, int channels, SideInfo& si);
// MPEG-1 scale factors; `previous` holds granule 0's for the scfsi reuse in granule 1.
void readScaleFactorsMpeg1(BitReader& br, const GranuleChannel& g, int scfsi, int granule,
                           ScaleFactors& sf);
// MPEG-2 scale factors; `intensityRight` for the right channel of an intensity-stereo frame.
void readScaleFactorsMpeg2(BitReader& br, GranuleChannel& g, bool intensityRight, ScaleFactors& sf);
// Huffman decoding up to the granule's end and the line limit, then requantisation.
// `gainOffset` lowers the global gain (mid/side and mixing).
void decodeSpectrum(const DecoderState& s, BitReader& br, size_t end, const GranuleChannel& g,
                    const ScaleFactors& sf, int gainOffset, Spectrum& out);
// Mid/side and intensity stereo over both channels' spectra.
void processStereo(const DecoderState& s, const FrameHeader& h, const GranuleChannel& right,
                   const ScaleFactors& rightSf, Spectrum& l, Spectrum& r);
// Reorder, antialias, IMDCT with overlap and frequency inversion of one channel's granule into
// `out` (18 slots x 32 subbands), using and updating overlap buffer `ch`.
void hybridSynthesis(DecoderState& s, const GranuleChannel& g, Spectrum& sp, int ch, float* out);

} // namespace mpeg
