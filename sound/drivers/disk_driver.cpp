#include "sound/drivers/stored_levels.h"
#include "sound/drivers/wav_header.h"
#include "sound/failure.h"
#include "sound/orvalis.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kDefaultFile = "output.wav";
constexpr int kSilence8 = 128;

std::string fileName = kDefaultFile;
std::FILE* file;
uint32_t bytesWritten;
int bitsPerSample;
int channelCount;
int sampleRate;

struct Disk;
// The volume is the gain applied to the samples written; the panning is only stored.
using Levels = StoredLevels<Disk>;

// Scales the block in place: 16-bit signed samples, or 8-bit unsigned around 128.
void applyGain(void* data, int length) {
    if (bitsPerSample == 16) {
        auto* samples = static_cast<unsigned char*>(data);
        for (int i = 0; i + 1 < length; i += 2) {
            auto sample = static_cast<int16_t>(samples[i] | samples[i + 1] << 8);
            auto scaled = static_cast<uint16_t>(static_cast<int>(Levels::volume * sample));
            samples[i] = static_cast<unsigned char>(scaled);
            samples[i + 1] = static_cast<unsigned char>(scaled >> 8);
        }
    } else {
        auto* samples = static_cast<unsigned char*>(data);
        for (int i = 0; i < length; ++i) {
            samples[i] = static_cast<unsigned char>(
                kSilence8 + static_cast<int>(Levels::volume * (samples[i] - kSilence8)));
        }
    }
}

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

int uninitSamplePlay() {
    if (!file) return 0;
    std::fseek(file, 0, SEEK_SET);
    writeHeader();
    std::fseek(file, 0, SEEK_END);
    std::fclose(file);
    file = nullptr;
    return 0;
}

int write(int* accepted, const void* data, int length) {
    if (Levels::volume != 1.0f) applyGain(const_cast<void*>(data), length);
    if (file && length > 0) std::fwrite(data, 1, length, file);
    bytesWritten += length > 0 ? length : 0;
    *accepted = length;
    return 0;
}

int sendData(void* data, int length) {
    int accepted = 0;
    write(&accepted, data, length);
    return 0;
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

void ORVL_SetDiskFile(const char* path) { fileName = path ? path : kDefaultFile; }

} // extern "C"
