#include "data/gtz_string.h"

#include <iterator>

namespace {

constexpr uint8_t kLongLength = 0xFF;
constexpr uint16_t kWideMark = 0xFFFE;
constexpr uint16_t kHugeLength = 0xFFFF;

// Unicode code points of Windows-1252 bytes 0x80..0x9F (0 where the code page has a hole).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The length that follows a string's first byte, or the wide mark's 0xFFFE sentinel
// (returned as `wide` = true, the count still to be read).
uint32_t readLength(ByteSource& source, bool& wide) {
    wide = false;
    const uint8_t shortLength = source.u8();
    if (shortLength < kLongLength) return shortLength;
    const uint16_t longLength = source.u16();
    if (longLength == kWideMark) {
        wide = true;
        return 0;
    }
    if (longLength < kHugeLength) return longLength;
    return source.u32();
}

} // namespace

char windows1252FromUtf16(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (size_t i = 0; i < std::size(kHighControls); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == unit) return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string readGtzString(ByteSource& source) {
    bool wide = false;
    uint32_t length = readLength(source, wide);
    if (!wide) {
        source.require(length);
        std::string text(length, '\0');
        source.read(text.data(), length);
        return text;
    }
    bool wideAgain = false;
    length = readLength(source, wideAgain);
    if (wideAgain) throw StreamError("nested wide string mark");
    source.require(static_cast<uint64_t>(length) * 2);
    std::string text;
    text.reserve(length);
    bool afterHighSurrogate = false;
    for (uint32_t i = 0; i < length; ++i) {
        const char16_t unit = source.u16();
        // A surrogate pair is one character the code page lacks: one '?'.
        const bool lowSurrogate = unit >= 0xDC00 && unit <= 0xDFFF;
        if (!(lowSurrogate && afterHighSurrogate)) text.push_back(windows1252FromUtf16(unit));
        afterHighSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    }
    return text;
}
