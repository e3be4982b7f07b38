#pragma once

#include <cstdint>

// Constant tables of MPEG audio (ISO/IEC 11172-3 and 13818-3).
namespace mpeg {

// Bit rates in kbit/s by [lowSamplingRates][layer 0..2 = I..III][index].
extern const uint16_t kBitRates[2][3][15];
// Sampling rates in Hz of MPEG-1 by sampling-rate index.
extern const uint16_t kSampleRates[3];

// Layer II: quantisation classes (steps and bits per code, negative when three
// samples share one grouped code).
constexpr int kQuantClasses = 17;
extern const int kQuantSteps[kQuantClasses];
extern const int kQuantBits[kQuantClasses];
// Layer II allocation tables B.2a-d of 11172-3 and B.1 of 13818-3: per subband the
// number of allocation bits, then the class of every nonzero allocation code.
constexpr int kAllocTables = 5;
extern const unsigned char* const kAllocTable[kAllocTables];
extern const int kAllocSubbands[kAllocTables];

// Layer III scale-factor band widths, by rate (44.1, 48, 32, 22.05, 24, 16, 11.025, 12, 8 kHz).
constexpr int kRateTables = 9;
extern const uint8_t kLongBandWidth[kRateTables][22];
extern const uint8_t kShortBandWidth[kRateTables][13];
extern const uint8_t kPreEmphasis[22];
// MPEG-1 scale-factor lengths (slen1, slen2) by scalefac_compress.
extern const uint8_t kSlen[2][16];
// MPEG-2 scale-factor counts per group: [table][long, short, mixed][group].
extern const uint8_t kLsfBandCounts[6][3][4];

// Layer III big-value Huffman tables: code words and lengths per (x, y), and the
// count1 quadruple tables A and B.
struct HuffSource {
    int size; // values per axis (0 for the empty tables)
    const uint16_t* codes;
    const uint8_t* bits;
};
constexpr int kHuffSources = 16;
extern const HuffSource kHuffSource[kHuffSources];
// Per table_select 0..31: source table and linbits.
extern const uint8_t kHuffSelect[32][2];
extern const uint8_t kQuadCodes[2][16];
extern const uint8_t kQuadBits[2][16];

// Antialias coefficients c_i.
extern const float kAliasCoefficient[8];

// Synthesis window D[0..256] of 11172-3 table 3-B.3, in units of 2^-16.
extern const int32_t kSynthesisWindowHalf[257];

} // namespace mpeg
