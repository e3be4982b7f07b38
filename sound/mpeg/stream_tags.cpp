#include "sound/mpeg/stream_tags.h"

#include <cstring>

namespace mpeg {
namespace {

constexpr size_t kId3v2HeaderBytes = 10; // "ID3", version, revision, flags, size
constexpr size_t kId3v2FooterBytes = 10;
constexpr uint8_t kId3v2FooterFlag = 0x10;
constexpr int kId3v2FirstVersion = 2;
constexpr int kId3v2LastVersion = 4;
constexpr size_t kId3v1Bytes = 128;
constexpr size_t kApeBlockBytes = 32; // "APETAGEX", version, size, item count, flags, reserved
constexpr size_t kApeSizeOffset = 12;
constexpr size_t kApeFlagsOffset = 20;
constexpr uint32_t kApeIsHeader = 1u << 29;
constexpr size_t kRiffWrapperBytes = 60;
constexpr size_t kRiffProbeBytes = 12;

bool startsWith(const uint8_t* bytes, size_t available, const char* text) {
    const size_t length = std::strlen(text);
    return available >= length && std::memcmp(bytes, text, length) == 0;
}

uint32_t littleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Header, body (its size in four 7-bit bytes) and, in version 2.4, an optional footer.
size_t id3v2Bytes(const uint8_t* b, size_t available) {
    if (available < kId3v2HeaderBytes || !startsWith(b, available, "ID3")) return 0;
    if (b[3] < kId3v2FirstVersion || b[3] > kId3v2LastVersion || b[4] == 0xFF) return 0;
    size_t body = 0;
    for (int i = 6; i < 10; ++i) {
        if (b[i] & 0x80) return 0;
        body = body << 7 | b[i];
    }
    const bool footer = b[3] == kId3v2LastVersion && (b[5] & kId3v2FooterFlag);
    return kId3v2HeaderBytes + body + (footer ? kId3v2FooterBytes : 0);
}

// Its header announces the items and the footer that follow it; a footer closes the items
// before it. The size counts the items and the footer.
TagSpan apeSpan(const uint8_t* b, size_t available) {
    if (available < kApeBlockBytes || !startsWith(b, available, "APETAGEX")) return {0, 0};
    const size_t size = littleEndian32(b + kApeSizeOffset);
    if (size < kApeBlockBytes) return {0, 0};
    if (littleEndian32(b + kApeFlagsOffset) & kApeIsHeader) return {kApeBlockBytes + size, 0};
    return {kApeBlockBytes, size - kApeBlockBytes};
}

} // namespace

TagSpan tagAt(const uint8_t* bytes, size_t available) {
    if (const size_t id3 = id3v2Bytes(bytes, available)) return {id3, 0};
    if (startsWith(bytes, available, "TAG")) return {kId3v1Bytes, 0};
    return apeSpan(bytes, available);
}

size_t riffWrapperAt(const uint8_t* bytes, size_t available) {
    const bool riff = available >= kRiffProbeBytes && std::memcmp(bytes, "RIFF", 4) == 0 &&
                      std::memcmp(bytes + 8, "WAVE", 4) == 0;
    return riff ? kRiffWrapperBytes : 0;
}

} // namespace mpeg
