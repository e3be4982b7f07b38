#include "sound/mpeg/huffman.h"

#include <vector>

#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

struct Code {
    uint32_t code;
    int length;
    int value;
};

constexpr int kQuadTables = 2;
constexpr int kQuadValues = 16;

std::vector<uint32_t> gStorage[kHuffSources + kQuadTables];
HuffLookup gLookups[kHuffSources + kQuadTables];
bool gBuilt = false;

uint32_t leaf(int value, int length) { return uint32_t(value) | (uint32_t(length) << 8); }

// Fills a first-level table and its second-level tables from the code list. Every index not
// covered by a code (there is none in a complete code) decodes as value 0 of length 1.
std::vector<uint32_t> buildLookup(const std::vector<Code>& codes) {
    const int firstSize = 1 << kHuffFirstBits;
    std::vector<uint32_t> table(firstSize, leaf(0, 1));
    // Second-level width per first-level prefix: the longest code sharing the prefix.
    std::vector<int> width(firstSize, 0);
    for (const Code& c : codes) {
        if (c.length <= kHuffFirstBits) continue;
        const uint32_t prefix = c.code >> (c.length - kHuffFirstBits);
        const int rest = c.length - kHuffFirstBits;
        if (rest > width[prefix]) width[prefix] = rest;
    }
    for (int prefix = 0; prefix < firstSize; ++prefix) {
        if (width[prefix] == 0) continue;
        const uint32_t offset = uint32_t(table.size());
        table[prefix] = kHuffLink | (offset << 13) | (uint32_t(width[prefix]) << 8);
        table.resize(table.size() + (size_t(1) << width[prefix]), leaf(0, 1));
    }
    for (const Code& c : codes) {
        if (c.length <= kHuffFirstBits) {
            const int spread = kHuffFirstBits - c.length;
            const uint32_t first = c.code << spread;
            for (uint32_t i = 0; i < (1u << spread); ++i)
                table[first + i] = leaf(c.value, c.length);
        } else {
            const int rest = c.length - kHuffFirstBits;
            const uint32_t prefix = c.code >> rest;
            const uint32_t link = table[prefix];
            const uint32_t offset = (link & ~kHuffLink) >> 13;
            const int w = int((link >> 8) & 31);
            const uint32_t low = c.code & ((1u << rest) - 1);
            const int spread = w - rest;
            for (uint32_t i = 0; i < (1u << spread); ++i)
                table[offset + (low << spread) + i] = leaf(c.value, rest);
        }
    }
    return table;
}

} // namespace

void buildHuffmanTables() {
    if (gBuilt) return;
    for (int s = 0; s < kHuffSources; ++s) {
        const HuffSource& src = kHuffSource[s];
        std::vector<Code> codes;
        for (int x = 0; x < src.size; ++x)
            for (int y = 0; y < src.size; ++y) {
                const int i = x * src.size + y;
                codes.push_back({src.codes[i], src.bits[i], (x << 4) | y});
            }
        gStorage[s] = buildLookup(codes);
        gLookups[s].entries = gStorage[s].data();
    }
    for (int q = 0; q < kQuadTables; ++q) {
        std::vector<Code> codes;
        for (int v = 0; v < kQuadValues; ++v)
            codes.push_back({kQuadCodes[q][v], kQuadBits[q][v], v});
        gStorage[kHuffSources + q] = buildLookup(codes);
        gLookups[kHuffSources + q].entries = gStorage[kHuffSources + q].data();
    }
    gBuilt = true;
}

const HuffLookup& bigValueLookup(int source) { return gLookups[source]; }
const HuffLookup& quadLookup(int table) { return gLookups[kHuffSources + table]; }

} // namespace mpeg
