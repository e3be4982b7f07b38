/*
 * Writes the sample stream into a WAV file instead of playing it. initSamplePlay opens the file
 * and puts a header with a zero data size in front, write appends samples scaled by the stored
 * volume, and uninitSamplePlay pads the data, rewrites the header with the final size and closes.
 * The state is file-scope, so one output exists at a time. A set length caps that output through
 * room().
 */
#include "sound/drivers/stored_levels.h"
#include "sound/drivers/wav_header.h"
#include "sound/failure.h"
#include "sound/orvalis.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr const char* kDefaultFile = "output.wav";
constexpr int kSilence8 = 128;

constexpr int64_t kNoLength = -1;

std::string fileName = kDefaultFile;
std::FILE* file;
// Counts sample bytes without the header. It keeps its value after the close, so
// ORVL_DiskSamplesWritten can still answer then.
uint32_t bytesWritten;
int bitsPerSample;
int channelCount;
int sampleRate;
int64_t lengthSamples = kNoLength; // the file's sample frames when set: no more, no fewer

struct Disk;
// The volume is the gain applied to the samples written; the panning is only stored.
using Levels = StoredLevels<Disk>;

// Scales the block in place: 16-bit signed samples, or 8-bit unsigned around 128.
void applyGain(void* data, int length) {
    if (bitsPerSample == 16) {
        auto* samples = static_cast<unsigned char*>(data);
        // Samples are taken as low byte, high byte; an odd last byte stays as it is.
        for (int i = 0; i + 1 < length; i += 2) {
            auto sample = static_cast<int16_t>(samples[i] | samples[i + 1] << 8);
            auto scaled = static_cast<uint16_t>(static_cast<int>(Levels::volume * sample));
            samples[i] = static_cast<unsigned char>(scaled);
            samples[i + 1] = static_cast<unsigned char>(scaled >> 8);
        }
    } else {
        auto* samples = static_cast<unsigned char*>(data);
        for (int i = 0; i < length; ++i) {
            // The gain acts on the distance from the midpoint: at volume 0.5 a sample of 200
            // becomes 128 + 36 = 164.
            samples[i] = static_cast<unsigned char>(
                kSilence8 + static_cast<int>(Levels::volume * (samples[i] - kSilence8)));
        }
    }
}

// Writes at the current file position, so the file must stand at offset 0 when this is called.
void writeHeader() {
    uint8_t header[kWavHeaderSize];
    buildWavHeader(header, bitsPerSample, channelCount, sampleRate, bytesWritten);
    std::fwrite(header, 1, sizeof header, file);
    std::fflush(file);
}

int init() {
    bytesWritten = 0;
    return 0;
}

int initSamplePlay(int bits, int channels, int rate, int) {
    if (file) return orvlFail(ORVL_FAILED, "Uninit sample output first!");
    file = std::fopen(fileName.c_str(), "wb");
    if (!file) return orvlFail(ORVL_FAILED, "Cannot open file %s.", fileName.c_str());
    bitsPerSample = bits;
    channelCount = channels;
    sampleRate = rate;
    bytesWritten = 0;
    writeHeader();
    return 0;
}

// Bytes of one sample frame, rounded up: 16-bit stereo gives (32 + 7) / 8 = 4.
int blockAlign() { return (bitsPerSample * channelCount + 7) / 8; }

// Bytes the file may still take: all of them without a set length.
int64_t room() {
    if (lengthSamples == kNoLength) return std::numeric_limits<int64_t>::max();
    // A length of 1000 frames at 4 bytes each with 3000 bytes written leaves 1000.
    const int64_t left = lengthSamples * blockAlign() - bytesWritten;
    return left > 0 ? left : 0;
}

// A file of a set length that the stream did not fill ends in silence.
void padToLength() {
    if (lengthSamples == kNoLength) return;
    const int silence = bitsPerSample == 16 ? 0 : kSilence8;
    for (int64_t left = room(); left > 0; --left)
        std::fputc(silence, file);
    bytesWritten = static_cast<uint32_t>(lengthSamples * blockAlign());
}

int uninitSamplePlay() {
    if (!file) return 0;
    // Padding comes first: it needs the set length and the append position, and the header needs
    // the byte count that padding leaves.
    padToLength();
    // The set length holds for one output; the next one is unlimited unless it is set again.
    lengthSamples = kNoLength;
    std::fseek(file, 0, SEEK_SET);
    writeHeader();
    std::fseek(file, 0, SEEK_END);
    std::fclose(file);
    file = nullptr;
    return 0;
}

int write(int* accepted, const void* data, int length) {
    // The smaller of the two cannot exceed length, so the cast back to int keeps the value.
    const int taken = static_cast<int>(length < room() ? length : room());
    if (Levels::volume != 1.0f) applyGain(const_cast<void*>(data), taken);
    if (file && taken > 0) std::fwrite(data, 1, taken, file);
    bytesWritten += taken > 0 ? taken : 0;
    *accepted = taken;
    return 0;
}

// What a set length refuses stays with the caller, for a later call.
int sendData(void* data, int length) {
    int accepted = 0;
    write(&accepted, data, length);
    return length > accepted ? length - accepted : 0;
}

} // namespace

extern "C" {

OutputDriver ORVL_Disk = {"Disk Driver v1.03",
                          doNothing,
                          init,
                          doNothing,
                          canPlayEverything,
                          initSamplePlay,
                          uninitSamplePlay,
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

// The name is read when initSamplePlay opens the file, so a change does not touch an output
// already open. Null brings back the default name.
void ORVL_SetDiskFile(const char* path) { fileName = path ? path : kDefaultFile; }

// Counts sample frames. Zero is a real length that lets no data in, while a negative value removes
// the limit.
void ORVL_SetDiskLength(int64_t samples) { lengthSamples = samples < 0 ? kNoLength : samples; }

int64_t ORVL_DiskSamplesWritten(void) {
    // Before the first initSamplePlay bits and channels are 0, so the frame size is 0 and must not
    // be divided by.
    const int align = blockAlign();
    return align > 0 ? bytesWritten / align : 0;
}

} // extern "C"
