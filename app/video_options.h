#pragma once

#include <string>

// What a video may be asked for, known without the encoders (the command line checks it).

// The quality a video is written at, as x264 names it: the constant rate factor (0 lossless,
// 51 worst) and the speed preset (ultrafast ... placebo).
constexpr int kDefaultCrf = 18;
constexpr const char* kDefaultPreset = "veryfast";
constexpr int kMaxCrf = 51;
// The known presets, fastest first, ended by null.
extern const char* const kVideoPresets[];

// The container a file name asks for: "mp4" or "matroska" (.mp4, .mkv); null for any other.
const char* videoContainerFor(const std::string& path);
