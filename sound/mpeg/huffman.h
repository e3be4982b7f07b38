#pragma once

#include <cstdint>

#include "sound/mpeg/bit_reader.h"

namespace mpeg {

// Lookup tables for the Layer III Huffman codes: a first level indexed by the next
// kHuffFirstBits bits, and second-level tables for the longer codes.
constexpr int kHuffFirstBits = 8;

struct HuffLookup {
    // Entry: value in bits 0-7, code length in bits 8-12; a link to a second-level table has
    // bit 31 set, its width in bits 8-12 and its offset in bits 13-30.
    const uint32_t* entries = nullptr;
};

constexpr uint32_t kHuffLink = 0x80000000u;

// Builds the tables once (not thread-safe before the first call completes).
void buildHuffmanTables();
// Lookup for a big-value table source (kHuffSource index) and for count1 table A (0) / B (1).
const HuffLookup& bigValueLookup(int source);
const HuffLookup& quadLookup(int table);

// Decodes one symbol (value of up to 8 bits).
inline int decodeSymbol(BitReader& br, const HuffLookup& t) {
    const uint32_t bits = br.peek32();
    uint32_t e = t.entries[bits >> (32 - kHuffFirstBits)];
    if (e & kHuffLink) {
        const unsigned width = (e >> 8) & 31;
        const uint32_t rest = (bits << kHuffFirstBits) >> (32 - width);
        e = t.entries[((e & ~kHuffLink) >> 13) + rest];
        br.skip(kHuffFirstBits);
    }
    br.skip((e >> 8) & 31);
    return int(e & 0xFF);
}

} // namespace mpeg
