/*
 * Streams PCM sound to disk behind a blank header, which close() fills in once the length is
 * known. The order is open(), format(), then sound() or silence(); sound given before the format
 * is dropped. frames_ counts what was passed on and yields the sizes in the header.
 */
#include "app/wav_writer.h"

#include <algorithm>

namespace {

constexpr int kSampleBytes = 2;
constexpr int kSampleBits = 16;
// 12 bytes of RIFF and WAVE tags, 24 of format chunk and 8 of data chunk head.
constexpr long kHeaderBytes = 44;
constexpr uint32_t kFormatChunkBytes = 16;
constexpr uint16_t kPcm = 1;
constexpr size_t kSilenceBytes = 4096;

// Writes the low byte first, as WAV requires, whatever the machine's byte order.
void put16(std::FILE* file, uint16_t value) {
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    std::fwrite(bytes, 1, sizeof bytes, file);
}
void put32(std::FILE* file, uint32_t value) {
    put16(file, static_cast<uint16_t>(value));
    put16(file, static_cast<uint16_t>(value >> 16));
}

} // namespace

bool WavWriter::open(const std::string& path) {
    // Completes a file still open before its counters are reset.
    close();
    file_ = std::fopen(path.c_str(), "wb");
    frames_ = 0;
    channels_ = 0;
    rate_ = 0;
    if (!file_) return false;
    // the header is written again with its sizes at the end
    static const uint8_t header[kHeaderBytes] = {};
    std::fwrite(header, 1, sizeof header, file_);
    return true;
}

bool WavWriter::format(int channels, int rate) {
    // Zero channels means no format is set yet.
    if (channels_ != 0) return channels == channels_ && rate == rate_;
    channels_ = channels;
    rate_ = rate;
    return true;
}

void WavWriter::sound(const uint8_t* samples, int64_t frames) {
    if (!file_ || channels_ == 0 || frames <= 0) return;
    std::fwrite(samples, static_cast<size_t>(channels_ * kSampleBytes), static_cast<size_t>(frames),
                file_);
    frames_ += frames;
}

void WavWriter::silence(int64_t frames) {
    if (channels_ == 0) return;
    static const uint8_t zeros[kSilenceBytes] = {};
    // Whole sample frames per block: 1024 in stereo, so 2500 frames go out as 1024, 1024 and 452.
    const int64_t chunk = static_cast<int64_t>(kSilenceBytes) / (channels_ * kSampleBytes);
    for (int64_t left = frames; left > 0; left -= chunk)
        sound(zeros, std::min(left, chunk));
}

void WavWriter::close() {
    // Makes a second call harmless, such as the destructor's.
    if (!file_) return;
    const uint32_t blockAlign = static_cast<uint32_t>(channels_ * kSampleBytes);
    const uint32_t dataBytes = static_cast<uint32_t>(frames_) * blockAlign;
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, file_);
    // The RIFF size leaves out its own tag and size field, 8 bytes: 1000 stereo frames are 4000
    // data bytes, giving 4036.
    put32(file_, dataBytes + kHeaderBytes - 8);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    put32(file_, kFormatChunkBytes);
    put16(file_, kPcm);
    put16(file_, static_cast<uint16_t>(channels_));
    put32(file_, static_cast<uint32_t>(rate_));
    put32(file_, static_cast<uint32_t>(rate_) * blockAlign);
    put16(file_, static_cast<uint16_t>(blockAlign));
    put16(file_, kSampleBits);
    std::fwrite("data", 1, 4, file_);
    put32(file_, dataBytes);
    std::fclose(file_);
    file_ = nullptr;
}
