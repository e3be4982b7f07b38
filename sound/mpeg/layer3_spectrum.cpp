// Layer III Huffman decoding of the big values and count1 quadruples, and requantisation.
#include <cmath>
#include <cstring>

#include "sound/mpeg/huffman.h"
#include "sound/mpeg/layer3.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

// Decodes one channel's Huffman-coded lines for a granule and scales them to floating point.
// decodeSpectrum first collects signed integers, pairs and then quadruples, within both the
// granule's bit end and the stream's line limit. It then applies gain band by band through two
// shared tables, which buildLayer3SpectrumTables must fill beforehand. The trimmed line count it
// leaves in the output guides the stereo stage.
constexpr int kMaxMagnitude = 15 + 8191; // 15 plus 13 linbits
// 2^(e/4) for quarter-step exponents e in [kPowMin, kPowMin + kPowCount).
constexpr int kPowMin = -448;
constexpr int kPowCount = 512;
constexpr int kGainBias = 210;
constexpr int kEscape = 15;

float gPow43[kMaxMagnitude + 1];
float gPow2Quarter[kPowCount];

// Exponents outside the table clamp to its ends: 0 maps to index 448, a factor of 1, while -500
// takes entry 0.
inline float quarterPower(int e) {
    e -= kPowMin;
    e = e < 0 ? 0 : (e >= kPowCount ? kPowCount - 1 : e);
    return gPow2Quarter[e];
}

// The extension bits come before the sign, and zero has no sign bit. With 4 linbits, an escape of
// 15 followed by 9 and a set sign bit yields -24.
inline int readValue(BitReader& br, int v, unsigned linbits) {
    if (linbits && v == kEscape) v += int(br.getBits(linbits));
    if (v && br.getBit()) v = -v;
    return v;
}

// Decodes value pairs in [begin, end) with table_select `table` into zeroed `ix`; returns false
// when the reader ran past `granuleEnd` (the rest stays zero).
bool decodePairs(BitReader& br, size_t granuleEnd, int table, int begin, int end, int* ix) {
    const int source = kHuffSelect[table][0];
    const unsigned linbits = kHuffSelect[table][1];
    if (source == 0) return true; // all zeros, no bits
    const HuffLookup& lookup = bigValueLookup(source);
    for (int i = begin; i < end; i += 2) {
        const int sym = decodeSymbol(br, lookup);
        ix[i] = readValue(br, sym >> 4, linbits);
        ix[i + 1] = readValue(br, sym & 15, linbits);
        // Checked after storing, so the pair that crossed the end is kept, unlike an overrunning
        // quadruple.
        if (br.position() > granuleEnd) return false;
    }
    return true;
}

} // namespace

void buildLayer3SpectrumTables() {
    for (int i = 0; i <= kMaxMagnitude; ++i)
        gPow43[i] = float(std::pow(double(i), 4.0 / 3.0));
    for (int i = 0; i < kPowCount; ++i)
        gPow2Quarter[i] = float(std::pow(2.0, (i + kPowMin) / 4.0));
}

void decodeSpectrum(const DecoderState& s, BitReader& br, size_t end, const GranuleChannel& g,
                    const ScaleFactors& sf, int gainOffset, Spectrum& out) {
    // The four spare entries take a last quadruple that starts just below the limit and runs past
    // it.
    int ix[kGranuleLines + 4] = {};
    const int limit = s.lineLimit;
    int bigEnd = 2 * g.bigValues;
    if (bigEnd > limit) bigEnd = limit;
    // Region counts are stored less one. The largest, 15 and 7, would give r1 = 24, past the last
    // band, hence the clamp below.
    const int r0 = g.region0Count + 1;
    int r1 = r0 + g.region1Count + 1;
    if (r1 > kLongBands) r1 = kLongBands;
    int region1 = s.longBound[r0 < kLongBands ? r0 : kLongBands];
    int region2 = s.longBound[r1];
    if (g.windowSwitching) region2 = kGranuleLines;
    // Clipping both borders to bigEnd leaves later regions empty when the big values end early.
    region1 = region1 < bigEnd ? region1 : bigEnd;
    region2 = region2 < bigEnd ? region2 : bigEnd;

    bool inside = decodePairs(br, end, g.tableSelect[0], 0, region1, ix) &&
                  decodePairs(br, end, g.tableSelect[1], region1, region2, ix) &&
                  decodePairs(br, end, g.tableSelect[2], region2, bigEnd, ix);
    int count = bigEnd;
    // count1 quadruples until the granule's bits are used up.
    const HuffLookup& quads = quadLookup(g.count1Table);
    while (inside && count < limit && br.position() < end) {
        const int sym = decodeSymbol(br, quads);
        int q[4];
        for (int k = 0; k < 4; ++k) {
            // Bit 3 of the symbol is the lowest line. Signs follow in line order, for nonzero
            // values only.
            q[k] = (sym >> (3 - k)) & 1;
            if (q[k] && br.getBit()) q[k] = -1;
        }
        if (br.position() > end) break; // the last quadruple overran the granule: dropped
        for (int k = 0; k < 4; ++k)
            ix[count + k] = q[k];
        count += 4;
    }
    if (count > limit) count = limit;
    // processStereo starts intensity coding above the right channel's count, so trailing zeros
    // must not be counted.
    while (count > 0 && ix[count - 1] == 0)
        --count;

    // Requantisation: sign x |v|^(4/3) x 2^((gain - 210)/4 - scale-factor terms).
    std::memset(out.line, 0, sizeof out.line);
    out.count = count;
    // Exponents are in quarter powers of two, so a gainOffset of 2 divides the output by the
    // square root of 2.
    const int gain = g.globalGain - kGainBias - gainOffset;
    // Each scale-factor step is 2 or 4 quarter powers: a factor of 3 with scalefacScale 0 lowers
    // the exponent by 6, a gain of 2^-1.5.
    const int sfShift = 2 * (1 + g.scalefacScale);
    auto scaleBand = [&](int begin, int endLine, int exponent) {
        if (begin >= count) return;
        if (endLine > count) endLine = count;
        const float scale = quarterPower(exponent);
        for (int i = begin; i < endLine; ++i) {
            const int v = ix[i];
            const float m = gPow43[v < 0 ? -v : v] * scale;
            out.line[i] = v < 0 ? -m : m;
        }
    };
    if (g.blockType != kBlockShort || g.mixed) {
        for (int b = 0; b < kLongBands; ++b) {
            const int begin = s.longBound[b];
            const int stop = s.longBound[b + 1];
            // In mixed blocks the lines above this border belong to the short bands handled below.
            if (g.mixed && stop > kMixedLongLines) break;
            const int pre = g.preflag ? kPreEmphasis[b] : 0;
            scaleBand(begin, stop, gain - sfShift * (sf.longBand[b] + pre));
        }
    }
    if (g.blockType == kBlockShort) {
        for (int b = g.mixed ? kMixedShortStart : 0; b < kShortBands; ++b) {
            const int width = s.shortBound[b + 1] - s.shortBound[b];
            for (int w = 0; w < kShortWindows; ++w) {
                // Each band stores its three windows one after another: with a bound of 8 and
                // width 4, window 1 starts at 24 + 4 = 28.
                const int begin = 3 * s.shortBound[b] + w * width;
                // One subblock gain step is 8 quarter powers, which divides the window by 4.
                const int e = gain - 8 * g.subblockGain[w] - sfShift * sf.shortBand[b][w];
                scaleBand(begin, begin + width, e);
            }
        }
    }
}

} // namespace mpeg
