#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A 16-bit PCM WAV file written as the sound comes; its sizes are filled in when it is closed.
class WavWriter {
  public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { close(); }

    // Creates the file; false when it cannot be made.
    bool open(const std::string& path);
    // The format, before any sound; a later call with another format is refused (false).
    bool format(int channels, int rate);
    // `frames` sample frames, little-endian, channels interleaved.
    void sound(const uint8_t* samples, int64_t frames);
    void silence(int64_t frames);
    // Frames of sound written so far.
    int64_t frames() const { return frames_; }
    int rate() const { return rate_; }
    bool isOpen() const { return file_ != nullptr; }
    void close();

  private:
    std::FILE* file_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    int64_t frames_ = 0;
};
