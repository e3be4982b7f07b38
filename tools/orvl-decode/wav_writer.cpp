#include "tools/orvl-decode/wav_writer.h"

#include <cstring>

namespace {

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

constexpr int kWavHeaderBytes = 44;

} // namespace

bool writePcmFile(const char* path, bool wav, const std::vector<uint8_t>& pcm, int channels,
                  int rate, int bits) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = true;
    if (wav) {
        uint8_t h[kWavHeaderBytes];
        const uint32_t size = uint32_t(pcm.size());
        const int block = channels * bits / 8;
        std::memcpy(h, "RIFF", 4);
        put32(h + 4, 36 + size);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        put32(h + 16, 16);
        put16(h + 20, 1); // PCM
        put16(h + 22, uint16_t(channels));
        put32(h + 24, uint32_t(rate));
        put32(h + 28, uint32_t(rate * block));
        put16(h + 32, uint16_t(block));
        put16(h + 34, uint16_t(bits));
        std::memcpy(h + 36, "data", 4);
        put32(h + 40, size);
        ok = std::fwrite(h, 1, sizeof h, f) == sizeof h;
    }
    if (ok && !pcm.empty()) ok = std::fwrite(pcm.data(), 1, pcm.size(), f) == pcm.size();
    return std::fclose(f) == 0 && ok;
}
