/*
 * Decodes the four bytes of a frame header and derives rates, frame length and stream identity
 * from its fields. readHeaderFields has to succeed first: it rejects the layer, bit-rate and
 * sampling-rate codes that would index past the tables, which the other functions read unchecked.
 * parseFrameHeader then computes the length from the bit rate, or measures it in the data when the
 * header gives none.
 */
#include "sound/mpeg/mpeg_header.h"

#include "sound/mpeg/mpeg_tables.h"

namespace mpeg {
namespace {

constexpr int kSyncByte = 0xFF;
constexpr int kReservedSampleRate = 3;
constexpr int kBadBitRate = 15;
// Free-format length search: the window measured, the first candidate offset and the
// furthest start of a further search.
constexpr size_t kFreeFormatWindow = 10000;
constexpr size_t kFreeFormatFirstOffset = 24;
constexpr size_t kFreeFormatSearchLimit = 2000;

bool sameSyncBytes(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1]; }

// Length of a free-format stream: the distance to the next frame whose first two header bytes
// repeat, confirmed by every further frame up to the end of the window.
int freeFormatLength(const uint8_t* bytes, size_t available, const FrameHeader& h) {
    const size_t window = available < kFreeFormatWindow ? available : kFreeFormatWindow;
    const int slot = paddingSlotOf(h);
    size_t start = kFreeFormatFirstOffset;
    while (start < kFreeFormatSearchLimit) {
        size_t next = start;
        while (next + 1 < window && !sameSyncBytes(bytes, bytes + next))
            ++next;
        if (next + 1 >= window) return 0;
        // The distance includes the first frame's own padding: a match at 418 with the padding bit
        // set in Layer III gives 417.
        const long candidate = long(next) - long(h.padding) * slot;
        if (candidate <= 0) return 0;
        bool confirmed = true;
        size_t at = next;
        // Each hop adds the padding of the frame it leaves, read from that frame's third byte,
        // hence the margin of two. One mismatch discards the candidate, and the search resumes
        // behind it.
        while (at + 2 < window) {
            if (!sameSyncBytes(bytes, bytes + at)) {
                confirmed = false;
                break;
            }
            const int padded = (bytes[at + 2] >> 1) & 1;
            at += size_t(candidate) + size_t(padded * slot);
        }
        if (confirmed) return int(candidate);
        start = next + 1;
    }
    return 0;
}

} // namespace

int sampleRateOf(const FrameHeader& h) {
    const int rate = kSampleRates[h.sampleRateIndex];
    if (h.version == 1) return rate;
    return h.syncKind == 2 ? rate / 4 : rate / 2;
}

int bitRateOf(const FrameHeader& h) {
    return kBitRates[h.version ? 0 : 1][layerOf(h) - 1][h.bitRateIndex];
}

int frameLengthOf(const FrameHeader& h) {
    const int kbps = bitRateOf(h);
    const int rate = sampleRateOf(h);
    if (h.layerCode == kLayerI) return 4 * (12000 * kbps / rate);
    if (h.layerCode == kLayerIII && h.version == 0) return 72000 * kbps / rate;
    return 144000 * kbps / rate;
}

uint32_t streamIdentity(const FrameHeader& h) {
    const uint32_t freeFormat = h.bitRateIndex == 0 ? 1 : 0;
    // The fields occupy separate bits, so equal values mean equal fields. MPEG-1 Layer III with
    // rate index 0 and a fixed bit rate gives 256 + 128 + 32 = 416.
    return uint32_t(h.syncKind) << 8 | uint32_t(h.version) << 7 | uint32_t(h.layerCode) << 5 |
           uint32_t(h.sampleRateIndex) << 3 | freeFormat;
}

bool readHeaderFields(const uint8_t* b, FrameHeader& h) {
    if (b[0] != kSyncByte) return false;
    if (b[1] >= 0xF0) {
        h.syncKind = 1;
    } else if ((b[1] & 0xF8) == 0xE0) {
        h.syncKind = 2; // MPEG-2.5: the version bit must be 0
    } else {
        return false;
    }
    h.version = (b[1] >> 3) & 1;
    h.layerCode = (b[1] >> 1) & 3;
    h.protection = b[1] & 1;
    h.bitRateIndex = b[2] >> 4;
    h.sampleRateIndex = (b[2] >> 2) & 3;
    h.padding = (b[2] >> 1) & 1;
    h.privateBit = b[2] & 1;
    h.mode = b[3] >> 6;
    h.modeExtension = (b[3] >> 4) & 3;
    h.copyright = (b[3] >> 3) & 1;
    h.original = (b[3] >> 2) & 1;
    h.emphasis = b[3] & 3;
    // The fields are already overwritten when this check fails, so h is usable only after true.
    return h.layerCode != 0 && h.bitRateIndex != kBadBitRate &&
           h.sampleRateIndex != kReservedSampleRate;
}

int parseFrameHeader(const uint8_t* bytes, size_t available, FrameHeader& h) {
    if (available < size_t(kHeaderBytes) || !readHeaderFields(bytes, h)) return 0;
    if (h.bitRateIndex == 0) return freeFormatLength(bytes, available, h);
    return frameLengthOf(h);
}

} // namespace mpeg
