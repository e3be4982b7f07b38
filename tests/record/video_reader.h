#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A video file read back through libavformat and libavcodec, all of it decoded.
struct VideoContents {
    int streams = 0;
    std::string videoCodec; // empty: no picture stream
    std::string pixelFormat;
    int width = 0;
    int height = 0;
    double fps = 0.0;
    int64_t pictures = 0;       // decoded
    double videoSeconds = 0.0;  // the stream's duration in the container
    std::vector<uint8_t> first; // the first picture, RGB, rows top first
    std::string audioCodec;     // empty: no sound stream
    int channels = 0;
    int rate = 0;
    double audioSeconds = 0.0;
    std::vector<float> sound; // decoded, channels interleaved
};

// False with `error` when the file cannot be read or decoded.
bool readVideo(const std::string& path, VideoContents& contents, std::string& error);
