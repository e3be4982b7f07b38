#pragma once

#include "app/frame_layout.h"

#include <cstdint>
#include <string>

// --record: the show written as a video file on the film clock. Every shown frame is drawn,
// filtered down and put between its bars as the film's layout says, then encoded with the
// sound of its time (the samples a capture's WAV file would hold); a progress line on stderr
// follows the frames.
struct RecordRequest {
    std::string path; // .mp4 or .mkv
    int fps = 0;
    FrameLayout layout;
    int crf = 0;
    std::string preset;
    bool sound = true;  // false: a silent show, a file without a sound track
    int64_t frames = 0; // the frames the show should give, for the progress line
};

// Whether this program records at all: FFmpeg's libraries are a choice of the build
// (ZUMARO_RECORDING), and without them the command line refuses --record.
bool recordingBuiltIn();

// Creates the file (as <path>.part) and starts the film. False with `error` saying why: the
// file cannot be created, an encoder is missing.
bool startRecording(const RecordRequest& request, std::string& error);
bool recording();
// Completes the file and gives it its name; the music goes back to its device. False with
// `error` saying why, the unfinished file removed.
bool finishRecording(std::string& error);
