/*
 * Passes decoded 16-bit sound to a caller's two callbacks by posing as an output driver of the
 * sound library. sinkDriver() stores the callbacks and zeroes the counts, setSinkLength() makes
 * room, and write() hands over frames until that room is used up. padSinkToLength() can then fill
 * the rest with zeros. All state sits in file-level variables, so one sink is active at a time.
 */
#include "timing/music_sink.h"

#include "sound/drivers/stored_levels.h"
#include "sound/orvalis.h"

#include <algorithm>

namespace {

constexpr int kSampleBits = 16;
constexpr int kSampleBytes = kSampleBits / 8;
constexpr int64_t kSilenceBytes = 16384;

MusicSink g_sink{};
int g_frameBytes = 0;
int64_t g_length = 0;
int64_t g_taken = 0;

struct Sink;
// The sound goes out as decoded: the volume and panning are only kept.
using Levels = StoredLevels<Sink>;

int initSamplePlay(int bits, int channels, int rate, int) {
    if (bits != kSampleBits || channels <= 0) return ORVL_FAILED;
    g_frameBytes = channels * kSampleBytes;
    g_taken = 0;
    g_sink.begin(channels, rate);
    return ORVL_OK;
}

int write(int* accepted, const void* data, int length) {
    // The length can be set below what was already taken; the clamp then gives no room instead of
    // a negative count.
    const int64_t room = std::max<int64_t>(g_length - g_taken, 0);
    // Whole frames only: with 4-byte stereo frames and a length of 10, at most 2 frames go out and
    // 8 bytes are accepted. initSamplePlay() must have set the frame size first.
    const int64_t frames = std::min<int64_t>(length / g_frameBytes, room);
    if (frames > 0) g_sink.sound(static_cast<const uint8_t*>(data), frames);
    g_taken += frames;
    *accepted = static_cast<int>(frames * g_frameBytes);
    return ORVL_OK;
}

int sendData(void* data, int length) {
    int accepted = 0;
    write(&accepted, data, length);
    // The bytes not taken, 0 when all of them were.
    return length - accepted;
}

OutputDriver g_driver = {"Frame sink",
                         doNothing,
                         doNothing,
                         doNothing,
                         canPlayEverything,
                         initSamplePlay,
                         doNothing,
                         write,
                         sendData,
                         doNothing,
                         Levels::getVolume,
                         Levels::setVolume,
                         Levels::getPanning,
                         Levels::setPanning,
                         doNothing,
                         alwaysFinished,
                         0};

} // namespace

// The length starts at 0, so write() accepts nothing until setSinkLength() is called.
OutputDriver* sinkDriver(const MusicSink& sink) {
    g_sink = sink;
    g_length = 0;
    g_taken = 0;
    return &g_driver;
}

void setSinkLength(int64_t frames) { g_length = frames; }

int64_t sinkFramesTaken() { return g_taken; }

void padSinkToLength() {
    if (g_taken >= g_length || g_frameBytes == 0) return;
    static const uint8_t silence[kSilenceBytes] = {};
    // Whole frames per block of silence: 16384 / 4 = 4096 for stereo.
    const int64_t chunk = kSilenceBytes / g_frameBytes;
    while (g_taken < g_length) {
        const int64_t frames = std::min(chunk, g_length - g_taken);
        g_sink.sound(silence, frames);
        g_taken += frames;
    }
}
