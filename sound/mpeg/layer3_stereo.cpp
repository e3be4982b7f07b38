// Layer III joint stereo: mid/side and intensity stereo, in transmission order.
#include <cmath>

#include "sound/mpeg/layer3.h"

namespace mpeg {
namespace {

constexpr int kMpeg1Positions = 7; // 7 marks "no intensity"
constexpr int kMpeg2Positions = 32;
constexpr int kNoIllegalPosition = -1;
constexpr int kModeExtIntensity = 1;
constexpr int kModeExtMidSide = 2;

// MPEG-1 ratios tan(p pi / 12) as left and right factors.
float gIsLeft1[kMpeg1Positions];
float gIsRight1[kMpeg1Positions];
// MPEG-2 factors io^k for both intensity scales.
float gIsPower2[2][kMpeg2Positions];

struct StereoContext {
    bool midSide;
    bool lsf;
    float gainBack; // undoes the mid/side gain in intensity bands
    int intensityScale;
    float* l;
    float* r;

    void midSideRange(int begin, int end) const {
        if (!midSide) return;
        for (int i = begin; i < end; ++i) {
            const float m = l[i];
            const float s = r[i];
            l[i] = m + s;
            r[i] = m - s;
        }
    }
    // The last band has no scale factor of its own: it takes the position of the band below
    // when that one is intensity coded; otherwise MPEG-2 codes it at position 0 and MPEG-1
    // leaves it to mid/side or plain stereo.
    void lastBand(int begin, int end, bool belowIntensity, int below, int belowIllegal) const {
        if (belowIntensity) {
            intensityRange(begin, end, below, belowIllegal);
        } else if (lsf) {
            intensityRange(begin, end, 0, kNoIllegalPosition);
        } else {
            midSideRange(begin, end);
        }
    }
    // Intensity stereo for [begin, end) at position p (legal when p != illegal).
    void intensityRange(int begin, int end, int p, int illegal) const {
        // MPEG-1 positions run 0..6; larger scale factors cannot code one.
        if (p == illegal || (!lsf && p >= kMpeg1Positions)) {
            midSideRange(begin, end);
            return;
        }
        float kl;
        float kr;
        if (!lsf) {
            kl = gIsLeft1[p];
            kr = gIsRight1[p];
        } else if (p == 0) {
            kl = kr = 1.0f;
        } else if (p & 1) {
            kl = gIsPower2[intensityScale][(p + 1) / 2];
            kr = 1.0f;
        } else {
            kl = 1.0f;
            kr = gIsPower2[intensityScale][p / 2];
        }
        kl *= gainBack;
        kr *= gainBack;
        for (int i = begin; i < end; ++i) {
            const float v = l[i];
            l[i] = v * kl;
            r[i] = v * kr;
        }
    }
};

bool anyNonzero(const float* v, int begin, int end) {
    for (int i = begin; i < end; ++i)
        if (v[i] != 0.0f) return true;
    return false;
}

} // namespace

void buildLayer3StereoTables() {
    for (int p = 0; p < kMpeg1Positions; ++p) {
        if (p == 6) {
            gIsLeft1[p] = 1.0f;
            gIsRight1[p] = 0.0f;
            continue;
        }
        const double t = std::tan(p * M_PI / 12.0);
        gIsLeft1[p] = float(t / (1.0 + t));
        gIsRight1[p] = float(1.0 / (1.0 + t));
    }
    for (int scale = 0; scale < 2; ++scale)
        for (int k = 0; k < kMpeg2Positions; ++k)
            gIsPower2[scale][k] = float(std::pow(2.0, -k * (scale + 1) / 4.0));
}

void processStereo(const DecoderState& s, const FrameHeader& h, const GranuleChannel& right,
                   const ScaleFactors& sf, Spectrum& ls, Spectrum& rs) {
    if (h.mode != kModeJointStereo || h.modeExtension == 0) return;
    const bool intensity = (h.modeExtension & kModeExtIntensity) != 0;
    StereoContext c{(h.modeExtension & kModeExtMidSide) != 0,
                    s.lsf != 0,
                    1.0f,
                    right.scalefacCompress & 1,
                    ls.line,
                    rs.line};
    c.gainBack = c.midSide ? float(M_SQRT2) : 1.0f;
    const int both = ls.count > rs.count ? ls.count : rs.count;
    if (!intensity) {
        c.midSideRange(0, both);
        ls.count = rs.count = both;
        return;
    }
    const int illegalLong = kMpeg1Positions;
    auto longIllegal = [&](int b) { return s.lsf ? sf.longMax[b] : illegalLong; };
    auto shortIllegal = [&](int b) { return s.lsf ? sf.shortMax[b] : illegalLong; };

    // Long bands: intensity from the first band above the right channel's last nonzero line.
    auto longBands = [&](int firstIntensity, int bandEnd) {
        for (int b = 0; b < bandEnd; ++b) {
            const int begin = s.longBound[b];
            const int end = s.longBound[b + 1];
            if (b < firstIntensity) {
                c.midSideRange(begin, end);
            } else if (b == kLongBands - 1) {
                c.lastBand(begin, end, b - 1 >= firstIntensity, sf.longBand[b - 1],
                           longIllegal(b - 1));
            } else {
                c.intensityRange(begin, end, sf.longBand[b], longIllegal(b));
            }
        }
    };
    auto firstLongAbove = [&](int count) {
        int b = 0;
        while (b < kLongBands && s.longBound[b] < count)
            ++b;
        return b;
    };

    if (right.blockType != kBlockShort) {
        longBands(firstLongAbove(rs.count), kLongBands);
    } else {
        const int firstShort = right.mixed ? kMixedShortStart : 0;
        int lastNonzero[kShortWindows];
        bool shortPartNonzero = false;
        for (int w = 0; w < kShortWindows; ++w) {
            lastNonzero[w] = firstShort - 1;
            for (int b = firstShort; b < kShortBands; ++b) {
                const int width = s.shortBound[b + 1] - s.shortBound[b];
                const int begin = 3 * s.shortBound[b] + w * width;
                if (anyNonzero(rs.line, begin, begin + width)) lastNonzero[w] = b;
            }
            if (lastNonzero[w] >= firstShort) shortPartNonzero = true;
        }
        if (right.mixed) {
            int mixedBands = 0;
            while (s.longBound[mixedBands + 1] <= kMixedLongLines)
                ++mixedBands;
            longBands(shortPartNonzero ? mixedBands : firstLongAbove(rs.count), mixedBands);
        }
        for (int w = 0; w < kShortWindows; ++w) {
            for (int b = firstShort; b < kShortBands; ++b) {
                const int width = s.shortBound[b + 1] - s.shortBound[b];
                const int begin = 3 * s.shortBound[b] + w * width;
                if (b <= lastNonzero[w]) {
                    c.midSideRange(begin, begin + width);
                } else if (b == kShortBands - 1) {
                    c.lastBand(begin, begin + width, b - 1 > lastNonzero[w], sf.shortBand[b - 1][w],
                               shortIllegal(b - 1));
                } else {
                    c.intensityRange(begin, begin + width, sf.shortBand[b][w], shortIllegal(b));
                }
            }
        }
    }
    // Intensity bands copy the left channel: nothing reaches above either count.
    ls.count = rs.count = both;
}

} // namespace mpeg
