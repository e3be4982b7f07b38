// Layer I and Layer II frames: bit allocation, scale factors, requantised subband samples.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "sound/mpeg/decoder_state.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kScaleFactors = 64;
constexpr int kLayerIGroups = 12;
constexpr int kLayerIIGranules = 12;
constexpr int kLayerIIParts = 3;
constexpr int kGranulesPerPart = 4;
constexpr int kCrcBits = 16;
constexpr int kLayerIAllocBits = 4;
constexpr int kScaleFactorBits = 6;
constexpr int kSelectionBits = 2;
constexpr int kMaxAllocBits = 16;
constexpr int kTriple = 3; // samples per Layer II code group

// Scale factor i: 2^(1 - i/3).
float gScale[kScaleFactors];
// Layer I: step factor 2 / (2^n - 1) and centre 2^(n-1) - 1 for an n-bit sample.
float gLayer1Step[kMaxAllocBits + 1];
int gLayer1Centre[kMaxAllocBits + 1];
// Layer II classes: step factor 2 / steps and centre (steps - 1) / 2.
float gClassStep[kQuantClasses];
int gClassCentre[kQuantClasses];
// Grouped classes (3, 5 and 9 steps): each code's three samples, the centre taken off.
std::vector<std::array<int8_t, kTriple>> gGroupSamples[kQuantClasses];

// Gives the first subband whose sample codes both channels share. Mode extension 0 to 3 gives 4,
// 8, 12 or 16, capped at the subbands in use; without joint stereo the result is `all`, so nothing
// is shared.
int jointBound(const FrameHeader& h, int all) {
    if (h.mode != kModeJointStereo) return all;
    const int bound = 4 * (h.modeExtension + 1);
    return bound < all ? bound : all;
}

// Reads the frame in transmission order: allocations, then scale factors, then samples. Each pass
// depends on the one before to know which fields are present.
void decodeLayer1(DecoderState& s, const FrameHeader& h, BitReader& br) {
    const int channels = channelsOf(h);
    const int bound = jointBound(h, kSubbands);
    int alloc[kMaxChannels][kSubbands] = {};
    int scale[kMaxChannels][kSubbands] = {};
    for (int sb = 0; sb < kSubbands; ++sb) {
        if (sb < bound) {
            for (int ch = 0; ch < channels; ++ch)
                alloc[ch][sb] = int(br.getBits(kLayerIAllocBits));
        } else {
            alloc[0][sb] = alloc[1][sb] = int(br.getBits(kLayerIAllocBits));
        }
    }
    // Scale factors stay separate per channel even from `bound` up, where the allocation and the
    // sample codes are shared.
    for (int sb = 0; sb < kSubbands; ++sb)
        for (int ch = 0; ch < channels; ++ch)
            if (alloc[ch][sb]) scale[ch][sb] = int(br.getBits(kScaleFactorBits));
    BitCache samples(br);
    for (int g = 0; g < kLayerIGroups; ++g) {
        for (int sb = 0; sb < kSubbands; ++sb) {
            // From `bound` up the channel loop runs once, and the single code goes to both
            // channels, each with its own scale factor.
            const int shared = sb >= bound ? channels : 1;
            for (int ch = 0; ch < channels; ch += shared) {
                // Allocation a stands for a + 1 bits, so 1 means 2-bit samples and 15 means 16,
                // the last entry of the tables.
                const int bits = alloc[ch][sb] ? alloc[ch][sb] + 1 : 0;
                if (!bits) continue;
                samples.ensure(kMaxAllocBits);
                // With 4 bits the centre is 7 and the step 2/15: code 10 becomes 3, and with scale
                // factor 3 (a factor of 1) the sample is 0.4.
                const int code = int(samples.take(unsigned(bits))) - gLayer1Centre[bits];
                // The skip comes after the read, because the bits of subbands above the limit must
                // still be consumed for the next code to start in the right place.
                if (sb >= s.subbandLimit) continue;
                for (int c = ch; c < ch + shared; ++c)
                    s.subbandSamples[c][g * kSubbands + sb] =
                        float(code) * (gLayer1Step[bits] * gScale[scale[c][sb]]);
            }
        }
    }
}

// One code group: three samples of class `cls`, the centre taken off.
void readLayer2Samples(BitCache& c, int cls, int out[kTriple]) {
    // A negative length marks a grouped class: its magnitude is the length of one code that
    // carries all three samples.
    const int bits = kQuantBits[cls];
    c.ensure(kTriple * kMaxAllocBits);
    if (bits < 0) {
        // The table has an entry for every code of this length, so no bit pattern can index past
        // it.
        const std::array<int8_t, kTriple>& group = gGroupSamples[cls][c.take(unsigned(-bits))];
        for (int i = 0; i < kTriple; ++i)
            out[i] = group[i];
    } else {
        for (int i = 0; i < kTriple; ++i)
            out[i] = int(c.take(unsigned(bits))) - gClassCentre[cls];
    }
}

void decodeLayer2(DecoderState& s, const FrameHeader& h, BitReader& br) {
    const int channels = channelsOf(h);
    const int sblimit = kAllocSubbands[s.allocTable];
    const int bound = jointBound(h, sblimit);
    // Per subband: allocation bits and the classes of the allocation codes.
    const unsigned char* rows[kSubbands];
    const unsigned char* row = kAllocTable[s.allocTable];
    for (int sb = 0; sb < sblimit; ++sb) {
        rows[sb] = row;
        // A row is its code length followed by one class for each nonzero code, 2^length entries
        // in all: a length of 2 means a step of 4.
        row += 1 + (1 << row[0]) - 1;
    }
    int cls[kMaxChannels][kSubbands]; // -1: nothing allocated
    for (int sb = 0; sb < sblimit; ++sb) {
        const int nbal = rows[sb][0];
        for (int ch = 0; ch < channels; ++ch) {
            // Channel 0 has been read already in this subband, so its class is copied and no bits
            // are taken.
            if (ch == 1 && sb >= bound) {
                cls[1][sb] = cls[0][sb];
                continue;
            }
            const int a = int(br.getBits(unsigned(nbal)));
            // Code 0 has no class; entry 0 of the row is the code length, so it must not be used
            // as one.
            cls[ch][sb] = a ? rows[sb][a] : -1;
        }
    }
    int selection[kMaxChannels][kSubbands] = {};
    for (int sb = 0; sb < sblimit; ++sb)
        for (int ch = 0; ch < channels; ++ch)
            if (cls[ch][sb] >= 0) selection[ch][sb] = int(br.getBits(kSelectionBits));
    int scale[kMaxChannels][kSubbands][kLayerIIParts] = {};
    for (int sb = 0; sb < sblimit; ++sb) {
        for (int ch = 0; ch < channels; ++ch) {
            if (cls[ch][sb] < 0) continue;
            int* sf = scale[ch][sb];
            // The selection tells which of the frame's three parts share a scale factor, so 3, 2,
            // 1 or 2 of them are read.
            switch (selection[ch][sb]) {
            case 0:
                for (int p = 0; p < 3; ++p)
                    sf[p] = int(br.getBits(kScaleFactorBits));
                break;
            case 1:
                sf[0] = sf[1] = int(br.getBits(kScaleFactorBits));
                sf[2] = int(br.getBits(kScaleFactorBits));
                break;
            case 2:
                sf[0] = sf[1] = sf[2] = int(br.getBits(kScaleFactorBits));
                break;
            default:
                sf[0] = int(br.getBits(kScaleFactorBits));
                sf[1] = sf[2] = int(br.getBits(kScaleFactorBits));
                break;
            }
        }
    }
    BitCache samples(br);
    for (int g = 0; g < kLayerIIGranules; ++g) {
        // Granules 0-3 use the first scale factor, 4-7 the second and 8-11 the third.
        const int part = g / kGranulesPerPart;
        for (int sb = 0; sb < sblimit; ++sb) {
            const int shared = sb >= bound ? channels : 1;
            for (int ch = 0; ch < channels; ch += shared) {
                const int c0 = cls[ch][sb];
                if (c0 < 0) continue;
                int codes[kTriple];
                readLayer2Samples(samples, c0, codes);
                if (sb >= s.subbandLimit) continue;
                for (int c = ch; c < ch + shared; ++c) {
                    const float factor = gClassStep[c0] * gScale[scale[c][sb][part]];
                    // The three samples belong to successive slots of the same subband: granule 5
                    // fills slots 15, 16 and 17.
                    for (int i = 0; i < 3; ++i)
                        s.subbandSamples[c][(g * 3 + i) * kSubbands + sb] =
                            float(codes[i]) * factor;
                }
            }
        }
    }
}

// Zeroes the subbands a frame left unallocated below the limit (they keep earlier values).
void clearSamples(DecoderState& s, int slots) {
    for (int c = 0; c < kMaxChannels; ++c)
        std::memset(s.subbandSamples[c], 0, sizeof(float) * size_t(slots) * kSubbands);
}

// Applies the channel routine to the subband samples and returns the synthesis inputs.
void routeChannels(DecoderState& s, ChannelRoutine routine, int slots, const float* in[2]) {
    float* left = s.subbandSamples[0];
    float* right = s.subbandSamples[1];
    in[0] = left;
    in[1] = right;
    const int n = slots * kSubbands;
    switch (routine) {
    case ChannelRoutine::Mix:
        // Mixes in place, so channel 0's own samples are gone afterwards; the next frame clears
        // and refills the buffer.
        for (int i = 0; i < n; ++i)
            left[i] = (left[i] + right[i]) * 0.5f;
        break;
    case ChannelRoutine::Right:
        in[0] = right;
        break;
    case ChannelRoutine::Duplicate:
        in[1] = left;
        break;
    default:
        break;
    }
}

} // namespace

// Has to run before the first frame is decoded, since both layers take their factors and centres
// from these tables.
void buildLayer12Tables() {
    for (int i = 0; i < kScaleFactors; ++i)
        gScale[i] = float(std::pow(2.0, 1.0 - i / 3.0));
    for (int n = 2; n <= kMaxAllocBits; ++n) {
        gLayer1Step[n] = float(2.0 / ((1 << n) - 1));
        gLayer1Centre[n] = (1 << (n - 1)) - 1;
    }
    for (int c = 0; c < kQuantClasses; ++c) {
        const int steps = kQuantSteps[c];
        gClassStep[c] = float(2.0 / steps);
        gClassCentre[c] = (steps - 1) / 2;
        if (kQuantBits[c] > 0) continue;
        // Grouped: the first sample is the lowest digit of the code in base `steps`.
        gGroupSamples[c].resize(size_t(1) << -kQuantBits[c]);
        for (size_t code = 0; code < gGroupSamples[c].size(); ++code) {
            int rest = int(code);
            for (int i = 0; i < kTriple; ++i) {
                // With 3 steps the centre is 1: code 14 has the digits 2, 1, 1 and gives the
                // samples 1, 0, 0. Codes of steps^3 and above lose their higher digits and still
                // give values in range.
                gGroupSamples[c][code][i] = int8_t(rest % steps - gClassCentre[c]);
                rest /= steps;
            }
        }
    }
}

// Decodes one frame from `s.frame` into the subband buffers, routes the channels and synthesises
// the whole frame in one call.
DecodeResult decodeLayer12(DecoderState& s, const FrameHeader& h, int frameBytes, uint8_t* out) {
    BitReader br(s.frame, size_t(frameBytes) * 8, kHeaderBytes * 8);
    // A protection bit of 0 means a check word follows the header; without the skip every later
    // field would be read 16 bits early.
    if (h.protection == 0) br.skip(kCrcBits);
    const int slots = s.layer == 1 ? kLayerIGroups : kLayerIIGranules * 3;
    // Must precede decoding, which writes nothing for subbands that are unallocated or above the
    // limit.
    clearSamples(s, slots);
    if (s.layer == 1) {
        decodeLayer1(s, h, br);
    } else {
        decodeLayer2(s, h, br);
    }
    const float* in[2];
    routeChannels(s, channelRoutineFor(s, channelsOf(h)), slots, in);
    s.synthesis(s.bank, in, slots, out);
    return {frameBytes, s.bytesPerFrame};
}

} // namespace mpeg
