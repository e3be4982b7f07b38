// Layer III hybrid synthesis: short-block reordering, antialias butterflies, IMDCT with the
// block windows, overlap-add and frequency inversion.
#include <cmath>
#include <cstring>

#include "sound/mpeg/layer3.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kAliasButterflies = 8;
constexpr int kLongPoints = 36;
constexpr int kShortPoints = 12;
constexpr int kShortInputs = 6;
constexpr int kBlockTypes = 4;

float gAliasCs[kAliasButterflies];
float gAliasCa[kAliasButterflies];
// DCT-IV kernels: cos(pi (2m + 1)(2k + 1) / (4N)) for N = 18 and N = 6.
float gCos18[kSubbandLines][kSubbandLines];
float gCos6[kShortInputs][kShortInputs];
float gWindowLong[kBlockTypes][kLongPoints];
float gWindowShort[kShortPoints];
// Frequency inversion: odd samples of odd subbands change sign (by subband parity).
float gInversion[2][kSubbandLines];

// 36-point IMDCT of 18 lines, windowed, into y[36].
void imdctLong(const float* x, const float* window, float* y) {
    // The kernel is symmetric in m and k. Each t[m] sums its terms in k order while the
    // m loop vectorises.
    float t[kSubbandLines] = {};
    for (int k = 0; k < kSubbandLines; ++k) {
        const float xk = x[k];
        for (int m = 0; m < kSubbandLines; ++m)
            t[m] += xk * gCos18[k][m];
    }
    for (int i = 0; i < 9; ++i)
        y[i] = t[i + 9] * window[i];
    for (int i = 9; i < 27; ++i)
        y[i] = -t[26 - i] * window[i];
    for (int i = 27; i < 36; ++i)
        y[i] = -t[i - 27] * window[i];
}

// Three 12-point IMDCTs of 6 lines each (window-major input), windowed and overlapped into
// y[36].
void imdctShort(const float* x, float* y) {
    for (int i = 0; i < kLongPoints; ++i)
        y[i] = 0.0f;
    for (int w = 0; w < kShortWindows; ++w) {
        const float* in = x + w * kShortInputs;
        float t[kShortInputs] = {};
        for (int k = 0; k < kShortInputs; ++k)
            for (int m = 0; m < kShortInputs; ++m)
                t[m] += in[k] * gCos6[k][m];
        float* out = y + 6 + 6 * w;
        for (int i = 0; i < 3; ++i)
            out[i] += t[i + 3] * gWindowShort[i];
        for (int i = 3; i < 9; ++i)
            out[i] += -t[8 - i] * gWindowShort[i];
        for (int i = 9; i < 12; ++i)
            out[i] += -t[i - 9] * gWindowShort[i];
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

void antialias(float* x, int boundaries) {
    for (int sb = 1; sb <= boundaries; ++sb) {
        float* lo = x + kSubbandLines * sb - 1;
        float* hi = x + kSubbandLines * sb;
        for (int i = 0; i < kAliasButterflies; ++i) {
            const float a = lo[-i];
            const float b = hi[i];
            lo[-i] = a * gAliasCs[i] - b * gAliasCa[i];
            hi[i] = b * gAliasCs[i] + a * gAliasCa[i];
        }
    }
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
            gCos18[m][k] = float(std::cos(M_PI * (2 * m + 1) * (2 * k + 1) / 72.0));
    for (int m = 0; m < kShortInputs; ++m)
        for (int k = 0; k < kShortInputs; ++k)
            gCos6[m][k] = float(std::cos(M_PI * (2 * m + 1) * (2 * k + 1) / 24.0));
    for (int i = 0; i < kLongPoints; ++i) {
        const double longSine = std::sin(M_PI / 36.0 * (i + 0.5));
        gWindowLong[kBlockLong][i] = float(longSine);
        double start = 0.0;
        if (i < 18)
            start = longSine;
        else if (i < 24)
            start = 1.0;
        else if (i < 30)
            start = std::sin(M_PI / 12.0 * (i - 18 + 0.5));
        gWindowLong[kBlockStart][i] = float(start);
        double stop = 0.0;
        if (i >= 18)
            stop = longSine;
        else if (i >= 12)
            stop = 1.0;
        else if (i >= 6)
            stop = std::sin(M_PI / 12.0 * (i - 6 + 0.5));
        gWindowLong[kBlockStop][i] = float(stop);
        gWindowLong[kBlockShort][i] = float(longSine); // unused: short blocks have their own
    }
    for (int i = 0; i < kShortPoints; ++i)
        gWindowShort[i] = float(std::sin(M_PI / 12.0 * (i + 0.5)));
    for (int i = 0; i < kSubbandLines; ++i) {
        gInversion[0][i] = 1.0f;
        gInversion[1][i] = (i & 1) ? -1.0f : 1.0f;
    }
}

void hybridSynthesis(DecoderState& s, const GranuleChannel& g, Spectrum& sp, int ch, int out) {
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
    float* overlap = s.overlap[ch];
    float* hybrid = s.hybrid[out];
    for (int sb = 0; sb < run; ++sb) {
        float y[kLongPoints];
        if (sb >= nonzero) {
            std::memset(y, 0, sizeof y);
        } else if (shortBlocks && !(g.mixed && sb < kMixedLongSubbands)) {
            imdctShort(x + sb * kSubbandLines, y);
        } else {
            const bool normal = shortBlocks || (g.lowSubbandsNormal && sb < kMixedLongSubbands);
            imdctLong(x + sb * kSubbandLines, gWindowLong[normal ? kBlockLong : g.blockType], y);
        }
        float* ov = overlap + sb * kSubbandLines;
        const float* inversion = gInversion[sb & 1];
        for (int i = 0; i < kSubbandLines; ++i) {
            const float v = y[i] + ov[i];
            ov[i] = y[i + kSubbandLines];
            hybrid[i * kSubbands + sb] = v * inversion[i];
        }
    }
    for (int i = 0; i < kSubbandLines; ++i)
        for (int sb = run; sb < kSubbands; ++sb)
            hybrid[i * kSubbands + sb] = 0.0f;
    s.overlapSubbands[ch] = nonzero;
}

} // namespace mpeg
