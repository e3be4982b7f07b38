// Layer III side information and scale factors (MPEG-1 and MPEG-2 schemes).
#include <cstring>

#include "sound/mpeg/layer3.h"
#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

// Turns a frame's side information into settings for each granule and channel, then reads scale
// factors with the bit lengths those settings select. readSideInfo has to run first, because both
// scale-factor readers take their lengths and block layout from the GranuleChannel it fills. The
// MPEG-1 reader can carry values over from granule 0 to granule 1, while the MPEG-2 reader starts
// from a cleared set. The MPEG-2 maxima later tell processStereo which bands hold no intensity
// position.
constexpr int kMaxBigValues = 288;
// Region counts implied by window switching.
constexpr int kSwitchedRegion0 = 7;
constexpr int kSwitchedRegion1 = 13;
constexpr int kLsfShortRegion0 = 5;
constexpr int kLsfShortRegion1 = 15;
// Scale-factor groups of MPEG-1 long blocks, for the scfsi reuse.
constexpr int kScfsiGroupStart[5] = {0, 6, 11, 16, 21};

// The fields must be read in exactly this order. Both window-switching branches take 22 bits, so
// the fields after them line up either way; the total is 59 bits for MPEG-1 and 63 for MPEG-2.
void readGranuleChannel(BitReader& br, int lsf, GranuleChannel& g) {
    g.part23Length = int(br.getBits(12));
    g.bigValues = int(br.getBits(9));
    // Nine bits can code 511 pairs, but 288 pairs already fill the 576 lines of a granule.
    if (g.bigValues > kMaxBigValues) g.bigValues = kMaxBigValues;
    g.globalGain = int(br.getBits(8));
    g.scalefacCompress = int(br.getBits(lsf ? 9 : 4));
    g.windowSwitching = int(br.getBit());
    if (g.windowSwitching) {
        g.blockType = int(br.getBits(2));
        g.mixed = int(br.getBit());
        for (int r = 0; r < 2; ++r)
            g.tableSelect[r] = int(br.getBits(5));
        // Only two tables are sent here; decodeSpectrum stretches the second region to the end,
        // which leaves the third empty.
        g.tableSelect[2] = 0;
        for (int w = 0; w < 3; ++w)
            g.subblockGain[w] = int(br.getBits(3));
        const bool lsfShort = lsf && g.blockType == kBlockShort;
        g.region0Count = lsfShort ? kLsfShortRegion0 : kSwitchedRegion0;
        g.region1Count = lsfShort ? kLsfShortRegion1 : kSwitchedRegion1;
    } else {
        g.blockType = kBlockLong;
        g.mixed = 0;
        for (int r = 0; r < 3; ++r)
            g.tableSelect[r] = int(br.getBits(5));
        for (int w = 0; w < 3; ++w)
            g.subblockGain[w] = 0;
        g.region0Count = int(br.getBits(4));
        g.region1Count = int(br.getBits(3));
    }
    // Start and stop blocks with the flag keep their long bands; only the window of the two
    // lowest subbands changes.
    g.lowSubbandsNormal = g.mixed;
    // Must follow the copy into lowSubbandsNormal, which needs the flag as sent. From here on, a
    // set mixed flag implies a short block.
    if (g.blockType != kBlockShort) g.mixed = 0;
    // MPEG-2 sends no such bit; readScaleFactorsMpeg2 derives the flag from scalefacCompress.
    g.preflag = lsf ? 0 : int(br.getBit());
    g.scalefacScale = int(br.getBit());
    g.count1Table = int(br.getBit());
}

} // namespace

// Sizes follow from the fields readSideInfo consumes: MPEG-1 stereo is 9 + 3 + 8 + 4 * 59 = 256
// bits, or 32 bytes, and MPEG-2 mono is 8 + 1 + 63 = 72 bits, or 9 bytes.
int sideInfoBytes(int lsf, int channels) {
    if (lsf) return channels == 1 ? 9 : 17;
    return channels == 1 ? 17 : 32;
}

void readSideInfo(BitReader& br, int lsf, int channels, SideInfo& si) {
    si.mainDataBegin = int(br.getBits(lsf ? 8 : 9));
    // These skipped bits bring the side information to a whole number of bytes.
    br.skip(lsf ? (channels == 1 ? 1 : 2) : (channels == 1 ? 5 : 3));
    si.granules = lsf ? 1 : 2;
    for (int ch = 0; ch < channels; ++ch)
        si.scfsi[ch] = lsf ? 0 : int(br.getBits(4));
    for (int gr = 0; gr < si.granules; ++gr)
        for (int ch = 0; ch < channels; ++ch)
            readGranuleChannel(br, lsf, si.gr[gr][ch]);
}

// On granule 1, sf must still hold the same channel's granule 0 values, because reused groups are
// left untouched. Short blocks ignore scfsi.
void readScaleFactorsMpeg1(BitReader& br, const GranuleChannel& g, int scfsi, int granule,
                           ScaleFactors& sf) {
    const unsigned slen1 = kSlen[0][g.scalefacCompress];
    const unsigned slen2 = kSlen[1][g.scalefacCompress];
    if (g.blockType == kBlockShort) {
        int band = 0;
        if (g.mixed) {
            for (; band < kMixedLongBandsMpeg1; ++band)
                sf.longBand[band] = int(br.getBits(slen1));
            band = kMixedShortStart;
        }
        for (; band < kShortBands - 1; ++band) {
            // The split uses the absolute band number, so it also holds after the jump for mixed
            // blocks.
            const unsigned slen = band < 6 ? slen1 : slen2;
            for (int w = 0; w < kShortWindows; ++w)
                sf.shortBand[band][w] = int(br.getBits(slen));
        }
        // The last band has no transmitted factor, but requantisation still indexes it.
        for (int w = 0; w < kShortWindows; ++w)
            sf.shortBand[kShortBands - 1][w] = 0;
        return;
    }
    for (int group = 0; group < 4; ++group) {
        // The top bit of scfsi belongs to group 0: a value of 5 (0101) reuses groups 1 and 3,
        // bands 6 to 10 and 16 to 20, and no bits are read for them.
        const bool reuse = granule == 1 && (scfsi & (8 >> group));
        const unsigned slen = group < 2 ? slen1 : slen2;
        for (int band = kScfsiGroupStart[group]; band < kScfsiGroupStart[group + 1]; ++band)
            if (!reuse) sf.longBand[band] = int(br.getBits(slen));
    }
    sf.longBand[kLongBands - 1] = 0;
}

void readScaleFactorsMpeg2(BitReader& br, GranuleChannel& g, bool intensityRight,
                           ScaleFactors& sf) {
    int slen[4] = {};
    int table = 0;
    int sfc = g.scalefacCompress;
    g.preflag = 0;
    if (intensityRight) {
        // The dropped low bit is the intensity scale, which processStereo takes from
        // scalefacCompress itself.
        sfc >>= 1;
        if (sfc < 180) {
            // Mixed-radix split into lengths up to 4, 5 and 5: 179 gives 4, 35 / 6 = 5 and 5.
            slen[0] = sfc / 36;
            slen[1] = (sfc % 36) / 6;
            slen[2] = sfc % 6;
            table = 3;
        } else if (sfc < 244) {
            sfc -= 180;
            slen[0] = (sfc & 63) >> 4;
            slen[1] = (sfc & 15) >> 2;
            slen[2] = sfc & 3;
            table = 4;
        } else {
            sfc -= 244;
            slen[0] = sfc / 3;
            slen[1] = sfc % 3;
            table = 5;
        }
    } else if (sfc < 400) {
        // For 399, the upper part is 24, giving lengths 4 and 4, and the low four bits, 15, give 3
        // and 3.
        slen[0] = (sfc >> 4) / 5;
        slen[1] = (sfc >> 4) % 5;
        slen[2] = (sfc & 15) >> 2;
        slen[3] = sfc & 3;
    } else if (sfc < 500) {
        sfc -= 400;
        slen[0] = (sfc >> 2) / 5;
        slen[1] = (sfc >> 2) % 5;
        slen[2] = sfc & 3;
        table = 1;
    } else {
        sfc -= 500;
        slen[0] = sfc / 3;
        slen[1] = sfc % 3;
        table = 2;
        g.preflag = 1;
    }
    const int kind = g.blockType != kBlockShort ? 0 : (g.mixed ? 2 : 1);
    // Scale factors in transmission order with their length, then spread over the bands.
    int values[kLongBands + kShortBands * kShortWindows] = {};
    int maxima[kLongBands + kShortBands * kShortWindows] = {};
    int n = 0;
    for (int group = 0; group < 4; ++group) {
        const int count = kLsfBandCounts[table][kind][group];
        for (int i = 0; i < count; ++i, ++n) {
            values[n] = int(br.getBits(unsigned(slen[group])));
            // The largest value the length can hold, 7 for three bits, is what processStereo
            // treats as the illegal position.
            maxima[n] = (1 << slen[group]) - 1;
        }
    }
    // Clears the maxima too, so the untransmitted last bands read as zero and nothing survives
    // from an earlier call.
    std::memset(&sf, 0, sizeof sf);
    int k = 0;
    if (kind == 0) {
        for (int band = 0; band < kLongBands - 1 && k < n; ++band, ++k) {
            sf.longBand[band] = values[k];
            sf.longMax[band] = maxima[k];
        }
        return;
    }
    int band = 0;
    if (kind == 2) {
        for (; band < kMixedLongBandsMpeg2; ++band, ++k) {
            sf.longBand[band] = values[k];
            sf.longMax[band] = maxima[k];
        }
        band = kMixedShortStart;
    }
    for (; band < kShortBands - 1; ++band) {
        for (int w = 0; w < kShortWindows; ++w, ++k)
            sf.shortBand[band][w] = values[k];
        // One maximum serves all three windows; k has already moved on, so k - 1 is the last
        // window's entry.
        sf.shortMax[band] = maxima[k - 1];
    }
}

} // namespace mpeg
