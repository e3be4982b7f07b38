#include "sound/mpeg/huffman.h"

#include <cstddef>
#include <vector>

#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

// One code with the sign bits after it, and the table entry it decodes to (without the length).
struct Code {
    uint32_t code;
    int length;
    uint32_t entry;
};

constexpr int kQuadTables = 2;
constexpr int kQuadValues = 16;
constexpr int kQuadLines = 4;
// Widest first level: wider tables cost more cache than the links they save.
constexpr int kMaxFirstBits = 10;
constexpr int kSignShift = 4; // a pair value's sign above its 4-bit magnitude
// Sources whose tables carry linbits (16-23 and 24-31).
constexpr int kFirstEscapeSource = 14;

struct Table {
    std::vector<uint16_t> entries;
    std::vector<HuffLink> links;
};
Table gTables[kHuffSources + kQuadTables];
HuffLookup gLookups[kHuffSources + kQuadTables];

// Every sign combination of `values` magnitudes (fields `fieldBits` apart from bit 5, sign
// `signShift` above each magnitude) appended to the code; each nonzero value has its sign.
void addWithSigns(std::vector<Code>& out, uint32_t code, int length, const uint32_t* values,
                  int count, int fieldBits, int signShift) {
    int signs = 0;
    for (int i = 0; i < count; ++i)
        signs += values[i] != 0;
    for (uint32_t s = 0; s < (1u << signs); ++s) {
        uint32_t entry = 0;
        int bit = signs;
        for (int i = 0; i < count; ++i) {
            uint32_t field = values[i];
            if (values[i]) field |= ((s >> --bit) & 1) << signShift;
            entry |= field << (kHuffLengthBits + i * fieldBits);
        }
        out.push_back({(code << signs) | s, length + signs, entry});
    }
}

// A first-level table of `firstBits` bits and the second-level tables of the longer codes;
// every leaf holds the full length of its code.
Table buildLookup(const std::vector<Code>& codes, int firstBits) {
    const size_t firstSize = size_t(1) << firstBits;
    Table t;
    t.entries.assign(firstSize, 0);
    std::vector<int> width(firstSize, 0);
    for (const Code& c : codes) {
        if (c.length <= firstBits) continue;
        const uint32_t prefix = c.code >> (c.length - firstBits);
        const int rest = c.length - firstBits;
        if (rest > width[prefix]) width[prefix] = rest;
    }
    for (size_t prefix = 0; prefix < firstSize; ++prefix) {
        if (width[prefix] == 0) continue;
        t.entries[prefix] = uint16_t(t.links.size() << kHuffLengthBits);
        t.links.push_back({uint32_t(t.entries.size()), uint32_t(width[prefix])});
        t.entries.resize(t.entries.size() + (size_t(1) << width[prefix]), 0);
    }
    for (const Code& c : codes) {
        const uint16_t leaf = uint16_t(c.entry | uint32_t(c.length));
        size_t first = 0;
        int spread = 0;
        if (c.length <= firstBits) {
            spread = firstBits - c.length;
            first = size_t(c.code) << spread;
        } else {
            const int rest = c.length - firstBits;
            const HuffLink& link = t.links[t.entries[c.code >> rest] >> kHuffLengthBits];
            spread = int(link.width) - rest;
            first = link.offset + (size_t(c.code & ((1u << rest) - 1)) << spread);
        }
        for (size_t i = 0; i < (size_t(1) << spread); ++i)
            t.entries[first + i] = leaf;
    }
    return t;
}

void install(int index, const std::vector<Code>& codes) {
    int longest = 0;
    for (const Code& c : codes)
        longest = c.length > longest ? c.length : longest;
    const int firstBits = longest < kMaxFirstBits ? longest : kMaxFirstBits;
    gTables[index] = buildLookup(codes, firstBits);
    gLookups[index] = {gTables[index].entries.data(), gTables[index].links.data(), firstBits};
}

} // namespace

void buildHuffmanTables() {
    for (int s = 1; s < kHuffSources; ++s) {
        const HuffSource& src = kHuffSource[s];
        std::vector<Code> codes;
        for (int x = 0; x < src.size; ++x)
            for (int y = 0; y < src.size; ++y) {
                const int i = x * src.size + y;
                const uint32_t values[2] = {uint32_t(x), uint32_t(y)};
                if (s >= kFirstEscapeSource) {
                    // With linbits the signs come after the extra bits: the code alone.
                    codes.push_back({src.codes[i], src.bits[i],
                                     values[0] << kHuffLengthBits |
                                         values[1] << (kHuffLengthBits + kHuffValueBits)});
                } else {
                    addWithSigns(codes, src.codes[i], src.bits[i], values, 2, kHuffValueBits,
                                 kSignShift);
                }
            }
        install(s, codes);
    }
    for (int q = 0; q < kQuadTables; ++q) {
        std::vector<Code> codes;
        for (int v = 0; v < kQuadValues; ++v) {
            uint32_t values[kQuadLines];
            for (int k = 0; k < kQuadLines; ++k)
                values[k] = (uint32_t(v) >> (kQuadLines - 1 - k)) & 1;
            addWithSigns(codes, kQuadCodes[q][v], kQuadBits[q][v], values, kQuadLines,
                         kHuffQuadValueBits, 1);
        }
        install(kHuffSources + q, codes);
    }
}

const HuffLookup& bigValueLookup(int source) { return gLookups[source]; }
const HuffLookup& quadLookup(int table) { return gLookups[kHuffSources + table]; }

} // namespace mpeg
