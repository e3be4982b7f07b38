#pragma once

#include "app/video_options.h"

#include <cstdint>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

struct VideoSettings {
    int width = 0; // even, as 4:2:0 pictures need
    int height = 0;
    int fps = 0;
    int crf = kDefaultCrf;
    std::string preset = kDefaultPreset;
    std::string videoEncoder = "libx264";
};

// A video file written frame by frame: H.264 pictures (yuv420p, BT.709) and AAC sound. An MP4
// carries its index at the front, so players start before the whole file is read. The file is
// written as <path>.part and takes its name when finished, so a file under the asked-for name
// is always whole; an unfinished one is removed (on destruction at the latest, so also when
// the process ends through exit). Every failure leaves its reason in error().
class VideoFile {
  public:
    VideoFile() = default;
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;
    ~VideoFile();

    // Creates <path>.part and readies the picture encoder. False when the name is no .mp4 or
    // .mkv, the file cannot be created or the encoder is missing.
    bool open(const std::string& path, const VideoSettings& settings);
    // A sound track of 16-bit samples, before the first picture. False when the AAC encoder
    // is missing or refuses the format.
    bool addSound(int channels, int rate);
    // One picture: RGB, rows top first, width x height.
    bool writePicture(const uint8_t* rgb);
    // Sample frames, little-endian 16-bit, channels interleaved.
    bool writeSound(const uint8_t* samples, int64_t frames);
    // Empties the encoders, completes the file and gives it its name.
    bool finish();
    // Removes the unfinished file and frees everything.
    void abandon();

    bool isOpen() const { return format_ != nullptr; }
    int64_t pictures() const { return pictures_; }
    const std::string& error() const { return error_; }

  private:
    bool create(const VideoSettings& settings);
    bool fail(const std::string& why);
    bool failWriting(int code);
    bool startFile();
    bool encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    bool encodeSoundFrame(int samples);
    void release();

    std::string path_;
    std::string partPath_;
    std::string error_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    bool partCreated_ = false; // <path>.part exists and is this file's
    bool started_ = false;     // the header is written: no more streams
    int64_t pictures_ = 0;     // pictures handed to the encoder
    int64_t soundTime_ = 0;    // sample frames handed to the encoder
    int soundFill_ = 0;        // sample frames waiting in sound_
};
