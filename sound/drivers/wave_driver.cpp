#include "sound/drivers/wave_queue.h"
#include "sound/orvalis.h"

#include "platform/audio.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr auto kDrainStep = std::chrono::milliseconds(256);

// The one piece of the driver the audio thread touches, through pullBlocks: the queue hands
// its blocks between the two threads under its own lock.
WaveQueue queue;
// The caller's thread only (the thread that calls the library).
unsigned device;
uint8_t opened;
float panning;
// Set by the caller's thread, read by the audio thread.
std::atomic<void*> notificationWindow{nullptr};

// The audio thread's completion path: blocks the device has taken in full become free, and the
// notification window, when there is one, hears of each.
void pullBlocks(void*, unsigned char* out, int length) {
    const int finished = queue.pull(out, length);
    void* const window = notificationWindow.load();
    for (int block = 0; window && block < finished; ++block)
        platform::noticeBlockPlayed(window);
}

int detect() {
    if (!opened) queue.close();
    device = 0;
    panning = 0;
    notificationWindow = nullptr;
    return 0;
}

int nothing() { return 0; }

int getCaps() {
    int channels = 0;
    bool sixteenBits = false;
    if (!platform::audioOutputCaps(&channels, &sixteenBits)) {
        ORVL_SysError("Error getting audio device capabilities");
    }
    return ORVL_CAN_PLAY | (channels > 1 ? ORVL_CAN_STEREO : 0) |
           (sixteenBits ? ORVL_CAN_16BIT : 0);
}

int initSamplePlay(int bits, int channels, int rate, int bufferSize) {
    queue.open(bufferSize, bits, channels);
    device = platform::openAudioOutput(bits, channels, rate, pullBlocks, nullptr);
    if (device == 0) ORVL_SysError("Error during waveOutOpen!");
    opened = 1;
    return 0;
}

int uninitSamplePlay() {
    if (!opened) return 0;
    while (ORVL_GetStatus() == 1)
        std::this_thread::sleep_for(kDrainStep);
    // Closing waits until every queued block has played.
    while (queue.anyQueued())
        std::this_thread::sleep_for(kDrainStep);
    platform::closeAudioOutput(device);
    device = 0;
    queue.close();
    opened = 0;
    return 0;
}

int sendData(void* data, int length) {
    int taken = opened ? queue.send(data, length) : WaveQueue::kNoFreeBlock;
    return taken == WaveQueue::kNoFreeBlock ? length : length - taken;
}

int write(int* accepted, const void* data, int length) {
    int taken = opened ? queue.send(data, length) : WaveQueue::kNoFreeBlock;
    *accepted = taken == WaveQueue::kNoFreeBlock ? 0 : taken;
    return 0;
}

int getStatus() { return queue.done() ? 0 : 1; }
float getVolume() { return queue.volume(); }

int setVolume(float volume) {
    queue.setGains(volume, panning);
    return 0;
}

int getPanning() { return 0; }

int setPanning(int value) {
    if (value >= -WaveQueue::kMaxPanning && value <= WaveQueue::kMaxPanning) {
        panning = static_cast<float>(value);
    }
    queue.setGains(queue.volume(), panning);
    return 0;
}

int streamStat() { return queue.done() ? ORVL_STREAM_FINISHED : 0; }

} // namespace

extern "C" {

OutputDriver ORVL_WSS = {"Windows Sound System Driver v0.85",
                         detect,
                         nothing,
                         nothing,
                         getCaps,
                         initSamplePlay,
                         uninitSamplePlay,
                         write,
                         sendData,
                         getStatus,
                         getVolume,
                         setVolume,
                         getPanning,
                         setPanning,
                         nothing,
                         streamStat,
                         0};

void ORVL_SetWindowHandle(void* window) { notificationWindow = window; }

} // extern "C"
