// Layer III Huffman decoding of the big values and count1 quadruples, and requantisation.
#include <cmath>
#include <cstring>

#include "sound/mpeg/float4.h"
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
constexpr uint32_t kEscape = 15;
// The longest pair: a 19-bit code and two signs; with linbits a 17-bit code, then 13 linbits
// and a sign for each value. The longest quadruple: a 6-bit code and four signs.
constexpr unsigned kMaxPairBits = 21;
constexpr unsigned kMaxEscapedPairBits = 17 + 2 * (13 + 1);
constexpr unsigned kMaxQuadBits = 10;

float gPow43[kMaxMagnitude + 1];
float gPow2Quarter[kPowCount];

inline float quarterPower(int e) {
    e -= kPowMin;
    e = e < 0 ? 0 : (e >= kPowCount ? kPowCount - 1 : e);
    return gPow2Quarter[e];
}

// Pair values as the lookup gives them (magnitude, sign above it) to signed |v|^(4/3).
float gSignedPow43[1 << kHuffValueBits];
// Quadruple values as the lookup gives them (four fields of 1 in the low bit and the sign in
// the high one) to the four lines: 0, 1 or -1 each.
constexpr int kQuadLines = 4;
constexpr int kQuadFieldBits = kQuadLines * kHuffQuadValueBits;
alignas(16) float gQuadValue[1 << kQuadFieldBits][kQuadLines];

// gPow43[magnitude] with the sign bit `sign` (0 or 1), without a branch.
inline float signedPower(uint32_t magnitude, uint32_t sign) {
    uint32_t bits;
    std::memcpy(&bits, &gPow43[magnitude], sizeof bits);
    bits |= sign << 31;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Decodes value pairs in [begin, end) with the table of `lookup` as signed |v|^(4/3); returns
// false when the reader ran past `granuleEnd` (the lines not reached stay zero). In the tables
// with linbits a 15 takes linbits more, and each nonzero value its sign after them.
template <bool Linbits>
bool decodeTable(BitReader& br, size_t granuleEnd, const HuffLookup& lookup, unsigned linbits,
                 int begin, int end, float* line) {
    BitCache c(br);
    bool inside = true;
    int i = begin;
    for (; i < end; i += 2) {
        c.ensure(Linbits ? kMaxEscapedPairBits : kMaxPairBits);
        uint64_t bits = c.bits();
        const uint32_t e = lookupEntry(lookup, bits);
        unsigned used = e & kHuffLengthMask;
        if (Linbits) {
            bits <<= used;
            for (int v = 0; v < 2; ++v) {
                const uint32_t magnitude = (e >> (kHuffLengthBits + v * kHuffValueBits)) & 15;
                const uint32_t escape = 0u - uint32_t(magnitude == kEscape);
                const unsigned extra = linbits & escape;
                const uint32_t value = magnitude + (uint32_t(bits >> (64 - linbits)) & escape);
                bits <<= extra;
                const uint32_t present = magnitude != 0;
                line[i + v] = signedPower(value, uint32_t(bits >> 63) & present);
                bits <<= present;
                used += extra + present;
            }
        } else {
            line[i] = gSignedPow43[(e >> kHuffLengthBits) & kHuffValueMask];
            line[i + 1] = gSignedPow43[(e >> (kHuffLengthBits + kHuffValueBits)) & kHuffValueMask];
        }
        c.consume(used);
        if (c.position() > granuleEnd) {
            inside = false;
            break;
        }
    }
    for (int j = i + 2; j < end; ++j)
        line[j] = 0.0f;
    c.store(br);
    return inside;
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

// count1 quadruples from line `count` until the granule's bits are used up or the line limit
// is reached; returns the line after the last quadruple.
int decodeQuads(BitReader& br, size_t granuleEnd, const HuffLookup& quads, int count, int limit,
                float* line) {
    BitCache c(br);
    while (count < limit && c.position() < granuleEnd) {
        c.ensure(kMaxQuadBits);
        const uint32_t e = lookupEntry(quads, c.bits());
        c.consume(e & kHuffLengthMask);
        if (c.position() > granuleEnd) break; // the last quadruple overran the granule: dropped
        std::memcpy(line + count, gQuadValue[(e >> kHuffLengthBits) & ((1u << kQuadFieldBits) - 1)],
                    sizeof gQuadValue[0]);
        count += kQuadLines;
    }
    c.store(br);
    return count;
}

} // namespace

void buildLayer3SpectrumTables() {
    for (int i = 0; i <= kMaxMagnitude; ++i)
        gPow43[i] = float(std::pow(double(i), 4.0 / 3.0));
    for (int i = 0; i < kPowCount; ++i)
        gPow2Quarter[i] = float(std::pow(2.0, (i + kPowMin) / 4.0));
    constexpr uint32_t kSign = 1u << (kHuffValueBits - 1);
    for (uint32_t v = 0; v < (1u << kHuffValueBits); ++v) {
        const uint32_t magnitude = v & (kSign - 1);
        gSignedPow43[v] = signedPower(magnitude, (v & kSign) && magnitude);
    }
    const float unit[1 << kHuffQuadValueBits] = {0.0f, 1.0f, 0.0f, -1.0f};
    for (uint32_t v = 0; v < (1u << kQuadFieldBits); ++v)
        for (int k = 0; k < kQuadLines; ++k)
            gQuadValue[v][k] = unit[(v >> (k * kHuffQuadValueBits)) & 3];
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
    if (inside) count = decodeQuads(br, end, quadLookup(g.count1Table), count, limit, line);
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
        const Float4 scale4 = Float4::splat(scale);
        int i = begin;
        for (; i + kLanes <= endLine; i += kLanes)
            (Float4::loadUnaligned(line + i) * scale4).storeUnaligned(line + i);
        for (; i < endLine; ++i)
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
