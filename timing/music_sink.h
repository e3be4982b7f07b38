#pragma once

#include <cstdint>

struct OutputDriver;

// Where a film's sound goes when the program itself takes it (a video file's sound track):
// the samples the WAV file of a capture would hold, handed over as they are decoded.
struct MusicSink {
    // Once, before any sound: 16-bit signed samples, `channels` of them interleaved per frame.
    void (*begin)(int channels, int rate);
    // `frames` sample frames, little-endian, channels interleaved.
    void (*sound)(const uint8_t* samples, int64_t frames);
};

// The sound library's output that feeds the sink. Like the WAV file of a film it takes no
// more than the length set; what goes beyond stays with the player for a later poll.
OutputDriver* sinkDriver(const MusicSink& sink);
// Sample frames the output may take in all, from its start.
void setSinkLength(int64_t frames);
int64_t sinkFramesTaken();
// Silence up to the length set: the stream ended before it.
void padSinkToLength();
