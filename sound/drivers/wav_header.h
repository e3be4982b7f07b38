#pragma once

#include <cstdint>

// The 44-byte header of a PCM WAV file, all numbers little-endian.
constexpr int kWavHeaderSize = 44;

void buildWavHeader(uint8_t (&header)[kWavHeaderSize], int bits, int channels, int rate,
                    uint32_t dataBytes);
