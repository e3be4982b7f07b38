// Layer III hybrid synthesis: short-block reordering, antialias butterflies, IMDCT with the
// block windows, overlap-add and frequency inversion. The IMDCT runs on four subbands at a time,
// one subband per vector lane, so its output lands in slot order without a transpose.
#include <cmath>
#include <cstring>

#include "sound/mpeg/float4.h"
#include "sound/mpeg/layer3.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kAliasButterflies = 8;
constexpr int kLongPoints = 36;
constexpr int kShortPoints = 12;
constexpr int kShortInputs = 6;
constexpr int kBlockTypes = 4;
// The 36-point IMDCT's 18 sums fall into six triples {o, 11 - o, 12 + o}: where 3 divides
// 2k + 1, line k meets the same cosine in all three sums, negated in the last two (and the
// rounded cosines are exact negatives), so one product serves the triple. A chunk of
// accumulators held at once is two triples.
constexpr int kImdctTriples = 6;
constexpr int kImdctChunk = 6;
constexpr int kImdctChunkTriples = 2;
constexpr bool sharesProducts(int k) { return (2 * k + 1) % 3 == 0; }

alignas(16) float gAliasCs[kAliasButterflies];
alignas(16) float gAliasCa[kAliasButterflies];
// DCT-IV kernels cos(pi (2m + 1)(2k + 1) / (4N)) for N = 18 and N = 6, in every lane.
Float4 gCos18[kSubbandLines][kSubbandLines];
Float4 gCos6[kShortInputs][kShortInputs];
// The block windows carry the signs of the IMDCT's output symmetry: negative past the first
// quarter of the long window and past the first quarter of each short one.
float gWindowLong[kBlockTypes][kLongPoints];
Float4 gWindowLong4[kBlockTypes][kLongPoints];
Float4 gWindowShort[kShortPoints];
// Frequency inversion: odd samples of odd subbands change sign (lanes hold subbands 4g..4g+3).
Float4 gInversion[2];

// Lines of the four subbands from `first`, one subband per lane: x[k] holds line k of each.
void loadGroup(const float* line, int first, Float4* x) {
    const float* p = line + first * kSubbandLines;
    for (int q = 0; q < kSubbandLines; q += kLanes) {
        // The last four lines of each subband give lines 16 and 17 (14 and 15 again).
        const int at = q + kLanes <= kSubbandLines ? q : kSubbandLines - kLanes;
        Float4 a = Float4::loadUnaligned(p + at);
        Float4 b = Float4::loadUnaligned(p + kSubbandLines + at);
        Float4 c = Float4::loadUnaligned(p + 2 * kSubbandLines + at);
        Float4 d = Float4::loadUnaligned(p + 3 * kSubbandLines + at);
        transpose(a, b, c, d);
        x[at] = a;
        x[at + 1] = b;
        x[at + 2] = c;
        x[at + 3] = d;
    }
}

// 36-point IMDCT of 18 lines, windowed, into y[36]. Each sum adds its terms in k order.
void imdctLong(const Float4* x, const Float4* window, Float4* y) {
    Float4 t[kSubbandLines];
#pragma GCC unroll 3
    for (int first = 0; first < kImdctTriples; first += kImdctChunkTriples) {
        int m[kImdctChunk];
        for (int h = 0; h < kImdctChunkTriples; ++h) {
            const int o = first + h;
            m[3 * h] = o;
            m[3 * h + 1] = 11 - o;
            m[3 * h + 2] = 12 + o;
        }
        Float4 acc[kImdctChunk];
        for (int j = 0; j < kImdctChunk; ++j)
            acc[j] = x[0] * gCos18[0][m[j]];
#pragma GCC unroll 17
        for (int k = 1; k < kSubbandLines; ++k) {
            if (sharesProducts(k)) {
                for (int h = 0; h < kImdctChunkTriples; ++h) {
                    const Float4 p = x[k] * gCos18[k][m[3 * h]];
                    acc[3 * h] = acc[3 * h] + p;
                    acc[3 * h + 1] = acc[3 * h + 1] - p;
                    acc[3 * h + 2] = acc[3 * h + 2] - p;
                }
            } else {
                for (int j = 0; j < kImdctChunk; ++j)
                    acc[j] = acc[j] + x[k] * gCos18[k][m[j]];
            }
        }
        for (int j = 0; j < kImdctChunk; ++j)
            t[m[j]] = acc[j];
    }
    for (int i = 0; i < 9; ++i)
        y[i] = t[i + 9] * window[i];
    for (int i = 9; i < 27; ++i)
        y[i] = t[26 - i] * window[i];
    for (int i = 27; i < 36; ++i)
        y[i] = t[i - 27] * window[i];
}

// Three 12-point IMDCTs of 6 lines each (window-major input), windowed and overlapped into
// y[36].
void imdctShort(const Float4* x, Float4* y) {
    for (int i = 0; i < kLongPoints; ++i)
        y[i] = Float4::zero();
    for (int w = 0; w < kShortWindows; ++w) {
        const Float4* in = x + w * kShortInputs;
        Float4 t[kShortInputs];
        for (int m = 0; m < kShortInputs; ++m)
            t[m] = in[0] * gCos6[0][m];
        for (int k = 1; k < kShortInputs; ++k)
            for (int m = 0; m < kShortInputs; ++m)
                t[m] = t[m] + in[k] * gCos6[k][m];
        Float4* out = y + 6 + 6 * w;
        for (int i = 0; i < 3; ++i)
            out[i] = out[i] + t[i + 3] * gWindowShort[i];
        for (int i = 3; i < 9; ++i)
            out[i] = out[i] + t[8 - i] * gWindowShort[i];
        for (int i = 9; i < 12; ++i)
            out[i] = out[i] + t[i - 9] * gWindowShort[i];
    }
}

// Short-block lines from transmission order (band, window, line) to subband order
// (subband, window, line), from line `first` on.
void reorderShort(const DecoderState& s, float* x, int firstBand) {
    float tmp[kGranuleLines];
    const int start = 3 * s.shortBound[firstBand];
    std::memcpy(tmp + start, x + start, sizeof(float) * size_t(kGranuleLines - start));
    for (int b = firstBand; b < kShortBands; ++b) {
        const int width = s.shortBound[b + 1] - s.shortBound[b];
        for (int w = 0; w < kShortWindows; ++w) {
            const float* src = tmp + 3 * s.shortBound[b] + w * width;
            for (int j = 0; j < width; ++j) {
                const int f = s.shortBound[b] + j;
                x[(f / kShortInputs) * kSubbandLines + w * kShortInputs + f % kShortInputs] =
                    src[j];
            }
        }
    }
}

// The 8 butterflies at each of the first `boundaries` subband boundaries, four at a time.
void antialias(float* x, int boundaries) {
    const Float4 cs[2] = {Float4::load(gAliasCs), Float4::load(gAliasCs + kLanes)};
    const Float4 ca[2] = {Float4::load(gAliasCa), Float4::load(gAliasCa + kLanes)};
    for (int sb = 1; sb <= boundaries; ++sb) {
        float* edge = x + kSubbandLines * sb;
        for (int h = 0; h < 2; ++h) {
            // Butterflies 4h..4h+3: lines below the edge run downwards, those above upwards.
            float* lo = edge - kLanes * (h + 1);
            float* hi = edge + kLanes * h;
            const Float4 a = reversed(Float4::loadUnaligned(lo));
            const Float4 b = Float4::loadUnaligned(hi);
            reversed(a * cs[h] - b * ca[h]).storeUnaligned(lo);
            (b * cs[h] + a * ca[h]).storeUnaligned(hi);
        }
    }
}

// The long-block window of each lane of the group from subband `first`, as one row of vectors.
const Float4* groupWindow(const GranuleChannel& g, int first, Float4* built) {
    int type[kLanes];
    for (int l = 0; l < kLanes; ++l) {
        const bool normal =
            g.blockType == kBlockShort || (g.lowSubbandsNormal && first + l < kMixedLongSubbands);
        type[l] = normal ? kBlockLong : g.blockType;
    }
    if (type[0] == type[kLanes - 1]) return gWindowLong4[type[0]];
    for (int i = 0; i < kLongPoints; ++i)
        built[i] = Float4::of(gWindowLong[type[0]][i], gWindowLong[type[1]][i],
                              gWindowLong[type[2]][i], gWindowLong[type[3]][i]);
    return built;
}

// IMDCT of the four subbands from `first` into y[36], each lane with its block's transform.
void imdctGroup(const GranuleChannel& g, const float* line, int first, Float4* y) {
    Float4 x[kSubbandLines];
    loadGroup(line, first, x);
    uint32_t shortLane[kLanes];
    for (int l = 0; l < kLanes; ++l)
        shortLane[l] =
            g.blockType == kBlockShort && !(g.mixed && first + l < kMixedLongSubbands) ? ~0u : 0u;
    if (shortLane[0] && shortLane[kLanes - 1]) {
        imdctShort(x, y);
        return;
    }
    Float4 built[kLongPoints];
    imdctLong(x, groupWindow(g, first, built), y);
    if (!shortLane[kLanes - 1]) return;
    Float4 ys[kLongPoints];
    imdctShort(x, ys);
    for (int i = 0; i < kLongPoints; ++i)
        y[i] = select(y[i], ys[i], shortLane);
}

} // namespace

void buildLayer3HybridTables() {
    for (int i = 0; i < kAliasButterflies; ++i) {
        const double c = kAliasCoefficient[i];
        const double root = std::sqrt(1.0 + c * c);
        gAliasCs[i] = float(1.0 / root);
        gAliasCa[i] = float(c / root);
    }
    for (int m = 0; m < kSubbandLines; ++m)
        for (int k = 0; k < kSubbandLines; ++k)
            gCos18[m][k] = Float4::splat(float(std::cos(M_PI * (2 * m + 1) * (2 * k + 1) / 72.0)));
    for (int m = 0; m < kShortInputs; ++m)
        for (int k = 0; k < kShortInputs; ++k)
            gCos6[m][k] = Float4::splat(float(std::cos(M_PI * (2 * m + 1) * (2 * k + 1) / 24.0)));
    for (int i = 0; i < kLongPoints; ++i) {
        const double sign = i < kLongPoints / 4 ? 1.0 : -1.0;
        const double longSine = std::sin(M_PI / 36.0 * (i + 0.5));
        gWindowLong[kBlockLong][i] = float(sign * longSine);
        double start = 0.0;
        if (i < 18)
            start = longSine;
        else if (i < 24)
            start = 1.0;
        else if (i < 30)
            start = std::sin(M_PI / 12.0 * (i - 18 + 0.5));
        gWindowLong[kBlockStart][i] = float(sign * start);
        double stop = 0.0;
        if (i >= 18)
            stop = longSine;
        else if (i >= 12)
            stop = 1.0;
        else if (i >= 6)
            stop = std::sin(M_PI / 12.0 * (i - 6 + 0.5));
        gWindowLong[kBlockStop][i] = float(sign * stop);
        gWindowLong[kBlockShort][i] = float(sign * longSine); // unused: short blocks have their own
        for (int type = 0; type < kBlockTypes; ++type)
            gWindowLong4[type][i] = Float4::splat(gWindowLong[type][i]);
    }
    for (int i = 0; i < kShortPoints; ++i) {
        const double sign = i < kShortPoints / 4 ? 1.0 : -1.0;
        gWindowShort[i] = Float4::splat(float(sign * std::sin(M_PI / 12.0 * (i + 0.5))));
    }
    gInversion[0] = Float4::splat(1.0f);
    gInversion[1] = Float4::of(1.0f, -1.0f, 1.0f, -1.0f);
}

void hybridSynthesis(DecoderState& s, const GranuleChannel& g, Spectrum& sp, int ch, float* out) {
    float* x = sp.line;
    const int maxSubbands = (s.lineLimit + kSubbandLines - 1) / kSubbandLines;
    const bool shortBlocks = g.blockType == kBlockShort;
    int count = sp.count;
    if (shortBlocks) {
        reorderShort(s, x, g.mixed ? kMixedShortStart : 0);
        count = kGranuleLines;
        while (count > 0 && x[count - 1] == 0.0f)
            --count;
    }
    int nonzero = (count + kSubbandLines - 1) / kSubbandLines;
    if (!shortBlocks || g.mixed) {
        int boundaries = g.mixed ? 1 : nonzero;
        if (boundaries > maxSubbands - 1) boundaries = maxSubbands - 1;
        antialias(x, boundaries);
        // The last butterfly spreads into the subband above.
        if (nonzero > 0 && boundaries + 1 > nonzero) nonzero = boundaries + 1;
    }
    if (nonzero > maxSubbands) nonzero = maxSubbands;
    const int run = nonzero > s.overlapSubbands[ch] ? nonzero : s.overlapSubbands[ch];
    const int groupsEnd = (run + kLanes - 1) / kLanes * kLanes;
    // Subbands from `nonzero` on count as silent in this granule, whatever the lines hold.
    std::memset(x + nonzero * kSubbandLines, 0,
                sizeof(float) * size_t((groupsEnd - nonzero) * kSubbandLines));
    float* overlap = s.overlap[ch];
    float* hybrid = out;
    for (int first = 0; first < groupsEnd; first += kLanes) {
        Float4 y[kLongPoints];
        imdctGroup(g, x, first, y);
        for (int i = 0; i < kSubbandLines; ++i) {
            float* ov = overlap + i * kSubbands + first;
            const Float4 v = y[i] + Float4::load(ov);
            y[i + kSubbandLines].store(ov);
            (v * gInversion[i & 1]).store(hybrid + i * kSubbands + first);
        }
    }
    for (int i = 0; i < kSubbandLines; ++i)
        for (int sb = groupsEnd; sb < kSubbands; sb += kLanes)
            Float4::zero().store(hybrid + i * kSubbands + sb);
    s.overlapSubbands[ch] = nonzero;
}

} // namespace mpeg
