#pragma once

#include "timing/music_sink.h"

#include <cstdint>
#include <string>

// The soundtrack, played by the Orvalis sound library from the archive's copy (or the disk)
// and polled once per frame; the library decodes and feeds the sound only when polled.
struct MusicPlayer {
    double startTime = 0.0; // the demoClock reading taken when playback started
};

extern MusicPlayer musicPlayer;

// Where the music goes: the sound device (the default), a WAV file, or nowhere. A FrameWavFile
// follows a film's frames instead of the clock: it holds exactly the sound of the frames
// handed over with musicToFrame, so that frame k covers show time [k/fps, (k+1)/fps). A
// FrameSink follows the frames the same way and hands the same samples to the program.
enum class MusicOutput { Device, WavFile, Silent, FrameWavFile, FrameSink };

// Chooses the output of the next prepareMusic; `wavPath` names the WavFile output's file.
void setMusicOutput(MusicOutput output, const std::string& wavPath = "");
// Chooses the FrameSink output, which hands the sound to `sink`.
void setMusicSink(const MusicSink& sink);

// Starts the sound library in fatal mode and prepares the stream at `path` (forward
// slashes): from the archive when it holds the file, else from the disk; a halted stream is
// replaced (once the output has played out what it holds). Mono mixes both
// channels into one. False only when the library reported a failure.
bool prepareMusic(const char* path, bool stereo);
// Starts playback at show time frame / framesPerSecond (the stream's start by default) and
// takes its start time.
void startMusic(int64_t frame = 0, int framesPerSecond = 1);
// FrameWavFile, FrameSink: hands over the sound of show time up to endFrame / framesPerSecond
// (the rate given to startMusic), decoding as much as that needs. A sink gets silence for the
// time after the stream's end at once; a WAV file gets it when it is closed.
void musicToFrame(int64_t endFrame);
// Polls the library, except during the first 0.08 s after startMusic (playback polls once
// by itself when it starts).
void pollMusic();
// Stops handing the stream's sound to the output (and polling it): what the output holds plays
// out while the program goes on. The next prepareMusic replaces the stream, stopMusic ends it.
void haltMusic();
// Frees the stream (the sound device plays out what it holds) and shuts the library down;
// nothing when no stream is prepared.
void stopMusic();
// For an abrupt end of the program: a WAV-file output is stopped at once, so the file is
// complete. Any other output is left as it is.
void closeMusicFile();
