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
bool prepared = false;

void selectOutput() {
    if (musicOutput == MusicOutput::WavFile) {
        ORVL_SetDiskFile(wavFile.c_str());
        ORVL_SetDriver(&ORVL_Disk);
    } else if (musicOutput == MusicOutput::Silent) {
        ORVL_SetDriver(&ORVL_NoSound);
    }
}

} // namespace

void setMusicOutput(MusicOutput output, const std::string& wavPath) {
    musicOutput = output;
    wavFile = wavPath;
}

bool prepareMusic(const char* path, bool stereo) {
    ORVL_Init(kFatalMode);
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
    return result != -1;
}

void startMusic() {
    musicPlayer.startTime = demoClock.now();
    ORVL_PlayMPG();
}

void pollMusic() {
    if (demoClock.now() - musicPlayer.startTime > kFirstPollDelay) ORVL_Poll();
}

void stopMusic() {
    prepared = false;
    ORVL_FreeMPG();
    ORVL_Uninit();
}

void closeMusicFile() {
    if (prepared && musicOutput == MusicOutput::WavFile) stopMusic();
}
