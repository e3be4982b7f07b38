// Layer III Huffman decoding of the big values and count1 quadruples, and requantisation.
#include <cmath>
#include <cstring>

#include "sound/mpeg/huffman.h"
#include "sound/mpeg/layer3.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kMaxMagnitude = 15 + 8191; // 15 plus 13 linbits
// 2^(e/4) for quarter-step exponents e in [kPowMin, kPowMin + kPowCount).
constexpr int kPowMin = -448;
constexpr int kPowCount = 512;
constexpr int kGainBias = 210;
constexpr int kEscape = 15;

float gPow43[kMaxMagnitude + 1];
float gPow2Quarter[kPowCount];

inline float quarterPower(int e) {
    e -= kPowMin;
    e = e < 0 ? 0 : (e >= kPowCount ? kPowCount - 1 : e);
    return gPow2Quarter[e];
}

// gPow43[magnitude] with the sign bit `sign` (0 or 1), without a branch.
inline float signedPower(uint32_t magnitude, uint32_t sign) {
    uint32_t bits;
    std::memcpy(&bits, &gPow43[magnitude], sizeof bits);
    bits |= sign << 31;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The sign bit that follows a nonzero value (none follows a zero).
inline uint32_t readSign(BitReader& br, uint32_t magnitude) {
    const uint32_t present = magnitude != 0;
    const uint32_t sign = (br.peek32() >> 31) & present;
    br.skip(present);
    return sign;
}

// Decodes value pairs in [begin, end) with table_select `table` as signed |v|^(4/3); returns
// false when the reader ran past `granuleEnd` (the lines not reached stay zero).
template <bool Escapes>
bool decodeTable(BitReader& br, size_t granuleEnd, const HuffLookup& lookup, unsigned linbits,
                 int begin, int end, float* line) {
    for (int i = begin; i < end; i += 2) {
        const int sym = decodeSymbol(br, lookup);
        uint32_t x = uint32_t(sym) >> 4;
        uint32_t y = uint32_t(sym) & 15;
        if (Escapes && x == kEscape) x += br.getBits(linbits);
        const uint32_t sx = readSign(br, x);
        if (Escapes && y == kEscape) y += br.getBits(linbits);
        const uint32_t sy = readSign(br, y);
        line[i] = signedPower(x, sx);
        line[i + 1] = signedPower(y, sy);
        if (br.position() > granuleEnd) {
            for (int j = i + 2; j < end; ++j)
                line[j] = 0.0f;
            return false;
        }
    }
    return true;
}

bool decodePairs(BitReader& br, size_t granuleEnd, int table, int begin, int end, float* line) {
    const int source = kHuffSelect[table][0];
    const unsigned linbits = kHuffSelect[table][1];
    if (source == 0) { // all zeros, no bits
        for (int i = begin; i < end; ++i)
            line[i] = 0.0f;
        return true;
    }
    const HuffLookup& lookup = bigValueLookup(source);
    return linbits ? decodeTable<true>(br, granuleEnd, lookup, linbits, begin, end, line)
                   : decodeTable<false>(br, granuleEnd, lookup, 0, begin, end, line);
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
    float* line = out.line;
    const int limit = s.lineLimit;
    int bigEnd = 2 * g.bigValues;
    if (bigEnd > limit) bigEnd = limit;
    const int r0 = g.region0Count + 1;
    int r1 = r0 + g.region1Count + 1;
    if (r1 > kLongBands) r1 = kLongBands;
    int region1 = s.longBound[r0 < kLongBands ? r0 : kLongBands];
    int region2 = s.longBound[r1];
    if (g.windowSwitching) region2 = kGranuleLines;
    region1 = region1 < bigEnd ? region1 : bigEnd;
    region2 = region2 < bigEnd ? region2 : bigEnd;

    const int bounds[4] = {0, region1, region2, bigEnd};
    bool inside = true;
    for (int r = 0; r < 3; ++r) {
        if (inside) {
            inside = decodePairs(br, end, g.tableSelect[r], bounds[r], bounds[r + 1], line);
        } else {
            for (int i = bounds[r]; i < bounds[r + 1]; ++i)
                line[i] = 0.0f;
        }
    }
    int count = bigEnd;
    // count1 quadruples until the granule's bits are used up.
    const HuffLookup& quads = quadLookup(g.count1Table);
    while (inside && count < limit && br.position() < end) {
        const uint32_t sym = uint32_t(decodeSymbol(br, quads));
        uint32_t sign[4];
        for (int k = 0; k < 4; ++k)
            sign[k] = readSign(br, (sym >> (3 - k)) & 1);
        if (br.position() > end) break; // the last quadruple overran the granule: dropped
        for (int k = 0; k < 4; ++k)
            line[count + k] = signedPower((sym >> (3 - k)) & 1, sign[k]);
        count += 4;
    }
    if (count > limit) count = limit;
    while (count > 0 && line[count - 1] == 0.0f)
        --count;
    for (int i = count; i < kGranuleLines + 4; ++i)
        line[i] = 0.0f;

    // Requantisation: sign x |v|^(4/3) x 2^((gain - 210)/4 - scale-factor terms).
    out.count = count;
    const int gain = g.globalGain - kGainBias - gainOffset;
    const int sfShift = 2 * (1 + g.scalefacScale);
    auto scaleBand = [&](int begin, int endLine, int exponent) {
        if (endLine > count) endLine = count;
        const float scale = quarterPower(exponent);
        for (int i = begin; i < endLine; ++i)
            line[i] *= scale;
    };
    if (g.blockType != kBlockShort || g.mixed) {
        for (int b = 0; b < kLongBands; ++b) {
            const int begin = s.longBound[b];
            const int stop = s.longBound[b + 1];
            if (g.mixed && stop > kMixedLongLines) break;
            const int pre = g.preflag ? kPreEmphasis[b] : 0;
            scaleBand(begin, stop, gain - sfShift * (sf.longBand[b] + pre));
        }
    }
    if (g.blockType == kBlockShort) {
        for (int b = g.mixed ? kMixedShortStart : 0; b < kShortBands; ++b) {
            const int width = s.shortBound[b + 1] - s.shortBound[b];
            for (int w = 0; w < kShortWindows; ++w) {
                const int begin = 3 * s.shortBound[b] + w * width;
                const int e = gain - 8 * g.subblockGain[w] - sfShift * sf.shortBand[b][w];
                scaleBand(begin, begin + width, e);
            }
        }
    }
}

} // namespace mpeg
