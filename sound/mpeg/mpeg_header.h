#pragma once

#include <cstddef>
#include <cstdint>

namespace mpeg {

// The fields of a 32-bit MPEG audio frame header, as stored.
struct FrameHeader {
    int syncKind;     // 1: 12-bit sync 0xFFF; 2: 11-bit sync then 0 (MPEG-2.5)
    int version;      // 1: MPEG-1; 0: MPEG-2 or MPEG-2.5
    int layerCode;    // 3: Layer I, 2: Layer II, 1: Layer III
    int protection;   // 0: a 16-bit CRC follows the header
    int bitRateIndex; // 0: free format
    int sampleRateIndex;
    int padding;
    int privateBit;
    int mode; // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int modeExtension;
    int copyright;
    int original;
    int emphasis;
};

constexpr int kHeaderBytes = 4;
constexpr int kModeJointStereo = 1;
constexpr int kModeSingleChannel = 3;
constexpr int kLayerI = 3;
constexpr int kLayerII = 2;
constexpr int kLayerIII = 1;

// Layer number 1..3 of a layer code.
inline int layerOf(const FrameHeader& h) { return 4 - h.layerCode; }
inline int channelsOf(const FrameHeader& h) { return h.mode == kModeSingleChannel ? 1 : 2; }
// Sampling rate in Hz (MPEG-2 halves the MPEG-1 rates, MPEG-2.5 halves them again).
int sampleRateOf(const FrameHeader& h);
// Bit rate in kbit/s; 0 for free format.
int bitRateOf(const FrameHeader& h);
// Bytes of the padding slot: 4 in Layer I, 1 otherwise.
inline int paddingSlotOf(const FrameHeader& h) { return h.layerCode == kLayerI ? 4 : 1; }
// Frame length in bytes from the header's bit rate, without the padding slot (0 when free format).
int frameLengthOf(const FrameHeader& h);
// What the frames of one stream share: sync kind, version, layer, sampling rate, and whether
// the bit rate is free. Channel mode and bit rate may change from frame to frame.
uint32_t streamIdentity(const FrameHeader& h);

// Reads the four header bytes at `bytes` into `h` when they form a valid header.
bool readHeaderFields(const uint8_t* bytes, FrameHeader& h);

// Parses the frame header at `bytes` (with `available` bytes readable from there) and returns
// the frame length without the padding slot, or 0 when no valid header starts there. A
// free-format header has its length measured from the distance to the following frames.
int parseFrameHeader(const uint8_t* bytes, size_t available, FrameHeader& h);

} // namespace mpeg
