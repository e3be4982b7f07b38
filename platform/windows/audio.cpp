#include "platform/audio.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Four blocks of 1024 frames queued on the wave mapper: small enough to keep the sound close
// to the picture, enough that the device never runs dry between two refills.
constexpr int kBlocks = 4;
constexpr int kBlockFrames = 1024;
constexpr UINT kErrorTextLength = 200;
constexpr int kBitsPerByte = 8;

std::string g_error;

// One output: its blocks are filled by the caller's pull on the output's own thread, which
// wakes whenever the device reports a block played (the completion callback may call no wave
// function, so it only signals). Without a device the thread pulls on its own clock instead,
// one block each block's duration, and the sound goes nowhere.
class Output {
  public:
    Output(int bits, int channels, int rate, AudioPull pull, void* user)
        : pull_(pull), user_(user), blockBytes_(kBlockFrames * channels * bits / kBitsPerByte),
          blockDuration_(std::chrono::microseconds(1000000LL * kBlockFrames / rate)) {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<WORD>(channels);
        format.nSamplesPerSec = static_cast<DWORD>(rate);
        format.wBitsPerSample = static_cast<WORD>(bits);
        format.nBlockAlign = static_cast<WORD>(channels * bits / kBitsPerByte);
        format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
        played_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        const MMRESULT result =
            waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(blockPlayed),
                        reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
        if (result != MMSYSERR_NOERROR) {
            rememberError(result);
            device_ = nullptr;
        }
        for (Block& block : blocks_) {
            block.data.assign(static_cast<size_t>(blockBytes_), 0);
            block.header.lpData = reinterpret_cast<LPSTR>(block.data.data());
            block.header.dwBufferLength = static_cast<DWORD>(blockBytes_);
            if (device_) waveOutPrepareHeader(device_, &block.header, sizeof(WAVEHDR));
        }
        thread_ = std::thread(device_ ? &Output::feedDevice : &Output::feedClock, this);
    }

    ~Output() {
        stopping_ = true;
        SetEvent(played_);
        thread_.join();
        if (device_) {
            waveOutReset(device_);
            for (Block& block : blocks_)
                waveOutUnprepareHeader(device_, &block.header, sizeof(WAVEHDR));
            waveOutClose(device_);
        }
        CloseHandle(played_);
    }

    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

  private:
    struct Block {
        std::vector<unsigned char> data;
        WAVEHDR header{};
    };

    // The system's thread: a block has played.
    static void CALLBACK blockPlayed(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR,
                                     DWORD_PTR) {
        if (message == WOM_DONE) SetEvent(reinterpret_cast<Output*>(instance)->played_);
    }

    void feedDevice() {
        for (Block& block : blocks_)
            queue(block);
        while (!stopping_) {
            WaitForSingleObject(played_, INFINITE);
            for (Block& block : blocks_)
                if (!stopping_ && (block.header.dwFlags & WHDR_DONE)) queue(block);
        }
    }

    void queue(Block& block) {
        pull_(user_, block.data.data(), blockBytes_);
        block.header.dwFlags &= ~WHDR_DONE;
        waveOutWrite(device_, &block.header, sizeof(WAVEHDR));
    }

    void feedClock() {
        auto due = std::chrono::steady_clock::now();
        while (!stopping_) {
            pull_(user_, blocks_[0].data.data(), blockBytes_);
            due += blockDuration_;
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                due - std::chrono::steady_clock::now());
            if (wait.count() > 0) WaitForSingleObject(played_, static_cast<DWORD>(wait.count()));
        }
    }

    static void rememberError(MMRESULT result) {
        char text[kErrorTextLength] = {};
        waveOutGetErrorTextA(result, text, kErrorTextLength);
        g_error = text;
    }

    AudioPull pull_;
    void* user_;
    int blockBytes_;
    std::chrono::microseconds blockDuration_;
    HWAVEOUT device_ = nullptr;
    HANDLE played_ = nullptr;
    Block blocks_[kBlocks];
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The caller's thread only; each output's thread sees nothing but its own output.
std::vector<std::unique_ptr<Output>> g_outputs;

} // namespace

unsigned openAudioOutput(int bits, int channels, int rate, AudioPull pull, void* user) {
    g_outputs.push_back(std::make_unique<Output>(bits, channels, rate, pull, user));
    // Numbered from 1: 0 is the failure.
    return static_cast<unsigned>(g_outputs.size());
}

void closeAudioOutput(unsigned device) {
    if (device == 0 || device > g_outputs.size()) return;
    g_outputs[device - 1].reset();
    while (!g_outputs.empty() && !g_outputs.back())
        g_outputs.pop_back();
}

void closeAllAudioOutputs() { g_outputs.clear(); }

bool audioOutputCaps(int* channels, bool* sixteenBits) {
    // Without a device the outputs pull on their own clock: stereo 16-bit, as on any card.
    *channels = 2;
    *sixteenBits = true;
    WAVEOUTCAPSW caps{};
    if (waveOutGetDevCapsW(0, &caps, sizeof caps) != MMSYSERR_NOERROR) return true;
    constexpr DWORD kSixteenBitFormats = WAVE_FORMAT_1M16 | WAVE_FORMAT_1S16 | WAVE_FORMAT_2M16 |
                                         WAVE_FORMAT_2S16 | WAVE_FORMAT_4M16 | WAVE_FORMAT_4S16;
    *channels = caps.wChannels;
    *sixteenBits = (caps.dwFormats & kSixteenBitFormats) != 0;
    return true;
}

void noticeBlockPlayed(void* window) { PostMessageW(static_cast<HWND>(window), MM_WOM_DONE, 0, 0); }

const char* audioError() { return g_error.c_str(); }

} // namespace platform
