/*
 * Feeds the soundtrack to the chosen output, paced either by the clock or by a film's frames. The
 * output is chosen first, then prepareMusic opens the stream and startMusic begins playback; after
 * that pollMusic drives the clock-paced outputs and musicToFrame the frame-paced ones. The
 * file-level state ties these together: prepared says the library is running, and
 * musicStart.started that playback has begun.
 */
#include "timing/music.h"

#include "data/archive_manager.h"
#include "data/disk_path.h"
#include "sound/orvalis.h"
#include "timing/clock.h"

MusicPlayer musicPlayer;

namespace {

constexpr int kFatalMode = 1;
constexpr int kStereo = 0;
constexpr int kMixToMono = ORVL_MPG_MIX;
constexpr int kStreamBufferSize = 45000;
constexpr double kFirstPollDelay = 0.08; // seconds

MusicOutput musicOutput = MusicOutput::Device;
std::string wavFile;
MusicSink musicSink{};
bool prepared = false;

// Where playback started, as a film's frame and rate, and as a sample of the stream.
struct MusicStart {
    bool started = false;
    int framesPerSecond = 1;
    int64_t sample = 0;
};
MusicStart musicStart;

// The stream's sample at show time frame / framesPerSecond.
int64_t sampleAt(int64_t frame, int framesPerSecond) {
    // Frame 0 needs no format, and a rate of 0 must not reach the division below.
    if (frame <= 0 || framesPerSecond <= 0) return 0;
    int channels = 0, rate = 0, bits = 0;
    ORVL_GetFormatMPG(&channels, &rate, &bits);
    // Multiplying before dividing keeps the precision, and counting from frame 0 stops the
    // rounding from adding up: at 44100 Hz and 24 fps, frame 1 falls on sample 1837 and frame 2 on
    // 3675.
    return frame * rate / framesPerSecond;
}

// Device takes no branch here, which leaves the library's driver as it is.
void selectOutput() {
    if (musicOutput == MusicOutput::WavFile || musicOutput == MusicOutput::FrameWavFile) {
        ORVL_SetDiskFile(wavFile.c_str());
        ORVL_SetDriver(&ORVL_Disk);
    } else if (musicOutput == MusicOutput::Silent) {
        ORVL_SetDriver(&ORVL_NoSound);
    } else if (musicOutput == MusicOutput::FrameSink) {
        ORVL_SetDriver(sinkDriver(musicSink));
    }
}

bool followsFrames() {
    return musicOutput == MusicOutput::FrameWavFile || musicOutput == MusicOutput::FrameSink;
}

} // namespace

void setMusicOutput(MusicOutput output, const std::string& wavPath) {
    musicOutput = output;
    wavFile = wavPath;
}

void setMusicSink(const MusicSink& sink) {
    musicOutput = MusicOutput::FrameSink;
    musicSink = sink;
}

bool prepareMusic(const char* path, bool stereo) {
    // a halted stream is replaced within the running library
    if (!prepared) ORVL_Init(kFatalMode);
    prepared = true;
    selectOutput();
    ArchiveManager* archive = archiveManager();
    const std::vector<uint8_t>* bytes = archive ? archive->fileBytes(path) : nullptr;
    const int flags = stereo ? kStereo : kMixToMono;
    int result;
    if (bytes) {
        // Played straight from the archive's buffer, which outlives the music.
        result = ORVL_PrepareMPG(reinterpret_cast<const char*>(bytes->data()),
                                 static_cast<int>(bytes->size()), flags, kStreamBufferSize,
                                 ORVL_INPUT_MEMORY);
    } else {
        result =
            ORVL_PrepareMPG(diskPath(path).c_str(), 0, flags, kStreamBufferSize, ORVL_INPUT_FILE);
    }
    // a film's sound is handed over frame by frame: nothing yet
    if (musicOutput == MusicOutput::FrameWavFile) ORVL_SetDiskLength(0);
    // Until startMusic runs again, pollMusic does nothing.
    musicStart = MusicStart();
    return result != -1;
}

void startMusic(int64_t frame, int framesPerSecond) {
    // The prepared stream supplies the rate for this conversion, so prepareMusic must come first.
    musicStart = {true, framesPerSecond, sampleAt(frame, framesPerSecond)};
    if (musicStart.sample > 0) ORVL_SkipMPG(static_cast<int32_t>(musicStart.sample));
    musicPlayer.startTime = demoClock.now();
    ORVL_PlayMPG();
}

void pollMusic() {
    // a film's sound follows its frames, not the clock
    if (!musicStart.started || followsFrames()) return;
    if (demoClock.now() - musicPlayer.startTime > kFirstPollDelay) ORVL_Poll();
}

void musicToFrame(int64_t endFrame) {
    // A total since playback started, not the length of one frame: started at frame 20 of 10 fps
    // and 44100 Hz, endFrame 21 gives 92610 - 88200 = 4410 samples, and endFrame 22 gives 8820.
    const int64_t samples = sampleAt(endFrame, musicStart.framesPerSecond) - musicStart.sample;
    const bool sink = musicOutput == MusicOutput::FrameSink;
    if (sink) {
        setSinkLength(samples);
    } else {
        ORVL_SetDiskLength(samples);
    }
    // The new length is set before polling, as it bounds what the output accepts. The second
    // condition ends the loop when the stream runs out before the frames do.
    while ((sink ? sinkFramesTaken() : ORVL_DiskSamplesWritten()) < samples &&
           ORVL_Poll() != ORVL_STREAM_FINISHED) {
    }
    if (sink) padSinkToLength();
}

void haltMusic() {
    // prepared stays true, so the next prepareMusic does not initialise the library again.
    if (prepared) ORVL_StopMPG();
    musicStart = MusicStart();
}

void stopMusic() {
    if (!prepared) return;
    // Cleared first, so a second call returns at once instead of freeing twice.
    prepared = false;
    musicStart = MusicStart();
    ORVL_FreeMPG();
    ORVL_Uninit();
}

void closeMusicFile() {
    const bool toFile =
        musicOutput == MusicOutput::WavFile || musicOutput == MusicOutput::FrameWavFile;
    if (prepared && toFile) stopMusic();
}
