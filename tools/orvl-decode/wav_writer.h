#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Writes PCM as a WAV file (a 44-byte RIFF header, then the samples) or, raw, as it stands.
bool writePcmFile(const char* path, bool wav, const std::vector<uint8_t>& pcm, int channels,
                  int rate, int bits);
