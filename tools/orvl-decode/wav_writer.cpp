/*
 * Collects PCM in a fixed block that goes to the file whenever it fills, and counts the bytes for
 * the WAV header. The file opens on the first write; finish() comes last, flushes the rest, seeks
 * back to fill in the header and closes. One success flag spans the calls: once a step fails,
 * later data is counted but dropped.
 */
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
// Samples go to the file a megabyte at a time.
constexpr size_t kBlockBytes = size_t(1) << 20;

void wavHeader(uint8_t* h, size_t bytes, int channels, int rate, int bits) {
    const uint32_t size = uint32_t(bytes);
    const int block = channels * bits / 8;
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own id and length fields: 44 - 8 = 36, plus the samples.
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
}

} // namespace

// The path is kept as a pointer and read when the file opens, so the string must live until then.
PcmFileWriter::PcmFileWriter(const char* path, bool wav)
    : path_(path), wav_(wav), block_(kBlockBytes) {}

PcmFileWriter::~PcmFileWriter() {
    if (file_) std::fclose(file_);
}

void PcmFileWriter::open() {
    file_ = std::fopen(path_, "wb");
    if (!file_) {
        ok_ = false;
        return;
    }
    // The header's place; its contents come at the end.
    const uint8_t zeros[kWavHeaderBytes] = {};
    if (wav_) ok_ = std::fwrite(zeros, 1, sizeof zeros, file_) == sizeof zeros;
}

void PcmFileWriter::flush() {
    if (fill_ > 0 && ok_) ok_ = std::fwrite(block_.data(), 1, fill_, file_) == fill_;
    // Emptied even after a failure, or write() would find no room and loop for ever.
    fill_ = 0;
}

void PcmFileWriter::write(const uint8_t* pcm, size_t bytes) {
    if (!file_ && ok_) open();
    total_ += bytes;
    while (bytes > 0) {
        const size_t room = block_.size() - fill_;
        const size_t n = bytes < room ? bytes : room;
        std::memcpy(block_.data() + fill_, pcm, n);
        fill_ += n;
        pcm += n;
        bytes -= n;
        if (fill_ == block_.size()) flush();
    }
}

bool PcmFileWriter::finish(int channels, int rate, int bits) {
    if (!file_ && ok_) open();
    if (!file_) return false;
    flush();
    if (wav_ && ok_) {
        uint8_t h[kWavHeaderBytes];
        wavHeader(h, total_, channels, rate, bits);
        ok_ = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
    }
    // fclose() stands first so that the file is closed even when an earlier write failed.
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
}
