#pragma once

#include <cstdint>

namespace mpeg {

// Lookup tables for the Layer III Huffman codes. Each code is taken together with the sign bits
// that follow it, as one longer code: a first-level table indexed by the next `firstBits` bits
// gives most values and their signs in one step, second-level tables the longer codes. In the
// tables with linbits the extra bits of a 15 come between the code and the sign, so there the
// code stands alone. Entries are 16 bits, so that the tables in use stay in the first-level
// cache while the other stages run.
//
// Pair entry: bits consumed in bits 0-4, the two values x and y in bits 5-9 and 10-14 (each a
// magnitude in its low 4 bits and the sign in the 5th; no sign in the tables with linbits).
// Quadruple entry: bits consumed in bits 0-4, then the four values v w x y, two bits each from bit
// 5 (magnitude 1 in the low bit, the sign in the high). A link has 0 bits consumed and the number
// of its second-level table in bits 5-15.
struct HuffLink {
    uint32_t offset; // of the second-level table in `entries`
    uint32_t width;  // bits that index it
};
struct HuffLookup {
    const uint16_t* entries = nullptr;
    const HuffLink* links = nullptr;
    int firstBits = 0;
};

constexpr int kHuffLengthBits = 5;
constexpr uint32_t kHuffLengthMask = (1u << kHuffLengthBits) - 1;
constexpr int kHuffValueBits = 5;
constexpr uint32_t kHuffValueMask = (1u << kHuffValueBits) - 1;
constexpr int kHuffQuadValueBits = 2;

// Builds the tables; the decoder's start calls it once for the process.
void buildHuffmanTables();
// Lookup for a big-value table source (kHuffSource index) and for count1 table A (0) / B (1).
const HuffLookup& bigValueLookup(int source);
const HuffLookup& quadLookup(int table);

// The entry for the code at the front of `bits` (MSB first, at least 21 bits valid).
inline uint32_t lookupEntry(const HuffLookup& t, uint64_t bits) {
    const uint32_t e = t.entries[bits >> (64 - t.firstBits)];
    if (e & kHuffLengthMask) return e;
    const HuffLink& link = t.links[e >> kHuffLengthBits];
    return t.entries[link.offset + ((bits << t.firstBits) >> (64 - link.width))];
}

} // namespace mpeg
