/*
 * Builds the header of a PCM WAV file byte by byte, so the result does not depend on the machine's
 * byte order.
 */
#include "sound/drivers/wav_header.h"

#include <cstring>

namespace {

// The full header of 44 bytes less the 8 of the RIFF tag and its size field.
constexpr uint32_t kRiffRestSize = 36; // header bytes after the RIFF size field
constexpr uint32_t kFmtChunkSize = 16;
constexpr uint16_t kFormatPcm = 1;

void put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// The low half goes first, which keeps the whole number little-endian.
void put32(uint8_t* at, uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

} // namespace

void buildWavHeader(uint8_t (&header)[kWavHeaderSize], int bits, int channels, int rate,
                    uint32_t dataBytes) {
    std::memcpy(header, "RIFF", 4);
    // 1000 data bytes give a size of 1036 here.
    put32(header + 4, kRiffRestSize + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, kFmtChunkSize);
    put16(header + 20, kFormatPcm);
    put16(header + 22, channels);
    put32(header + 24, rate);
    // Bytes per second, rounded up: 44100 Hz in 16-bit stereo gives 176400.
    put32(header + 28, (static_cast<uint32_t>(rate) * bits * channels + 7) / 8);
    put16(header + 32, (bits * channels + 7) / 8);
    put16(header + 34, bits);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, dataBytes);
}
