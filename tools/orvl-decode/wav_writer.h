#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Writes PCM to a file as it comes, in large blocks: a WAV file (a 44-byte RIFF header, then the
// samples; the header is written again at the end, when the sizes are known) or, raw, the
// samples alone. The file is created with the first samples, or by finish().
class PcmFileWriter {
  public:
    PcmFileWriter(const char* path, bool wav);
    ~PcmFileWriter();
    PcmFileWriter(const PcmFileWriter&) = delete;
    PcmFileWriter& operator=(const PcmFileWriter&) = delete;

    void write(const uint8_t* pcm, size_t bytes);
    // Writes what is left and the header for samples of this format; false when anything
    // could not be written.
    bool finish(int channels, int rate, int bits);
    size_t bytes() const { return total_; }

  private:
    void open();
    void flush();

    const char* path_;
    bool wav_;
    FILE* file_ = nullptr;
    bool ok_ = true;
    std::vector<uint8_t> block_;
    size_t fill_ = 0;
    size_t total_ = 0;
};
