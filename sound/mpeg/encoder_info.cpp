#include "sound/mpeg/encoder_info.h"

#include <cstring>

#include "sound/mpeg/mpeg_header.h"

namespace mpeg {
namespace {

constexpr size_t kCrcBytes = 2;
// Side information: MPEG-1 single channel / two channels, then MPEG-2 and 2.5.
constexpr size_t kSideInfoBytes[2][2] = {{9, 17}, {17, 32}};
constexpr int kMpeg1FrameSamples = 1152;
constexpr int kLsfFrameSamples = 576;
// Xing fields present by flag: frame count, byte count, seek table, quality.
constexpr uint32_t kHasFrames = 1, kHasBytes = 2, kHasToc = 4, kHasQuality = 8;
constexpr size_t kTocBytes = 100;
// The LAME tag: a 9-byte encoder name, then at offset 21 three bytes holding two 12-bit
// numbers, the delay and the padding.
constexpr size_t kLameDelayOffset = 21;
constexpr size_t kLameTagMin = kLameDelayOffset + 3;
const char* const kLameEncoders[] = {"LAME", "Lavc", "Lavf"};

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool hasLameTag(const uint8_t* tag, size_t left) {
    if (left < kLameTagMin) return false;
    for (const char* encoder : kLameEncoders)
        if (std::memcmp(tag, encoder, 4) == 0) return true;
    return false;
}

} // namespace

EncoderInfo readEncoderInfo(const uint8_t* frame, size_t bytes) {
    EncoderInfo info;
    FrameHeader h{};
    if (bytes < size_t(kHeaderBytes) || !readHeaderFields(frame, h) || h.layerCode != kLayerIII)
        return info;
    size_t at = size_t(kHeaderBytes) + (h.protection == 0 ? kCrcBytes : 0) +
                kSideInfoBytes[h.version][channelsOf(h) - 1];
    if (at + 8 > bytes) return info;
    if (std::memcmp(frame + at, "Xing", 4) != 0 && std::memcmp(frame + at, "Info", 4) != 0)
        return info;
    const uint32_t flags = bigEndian32(frame + at + 4);
    at += 8;
    info.present = true;
    info.frameSamples = h.version ? kMpeg1FrameSamples : kLsfFrameSamples;
    at += ((flags & kHasFrames) ? 4 : 0) + ((flags & kHasBytes) ? 4 : 0) +
          ((flags & kHasToc) ? kTocBytes : 0) + ((flags & kHasQuality) ? 4 : 0);
    if (at > bytes || !hasLameTag(frame + at, bytes - at)) return info;
    const uint8_t* times = frame + at + kLameDelayOffset;
    info.delay = times[0] << 4 | times[1] >> 4;
    info.padding = (times[1] & 0x0F) << 8 | times[2];
    return info;
}

} // namespace mpeg
