#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Small device buffers keep the sound close to the picture (PulseAudio/PipeWire add their own).
constexpr Uint16 kDeviceFrames = 1024;
constexpr const char* kFallbackDriver = "dummy";

// The caller's thread only. The devices' pulls run on SDL's audio threads and see nothing but
// their own user data (closeAudioOutput returns once the last pull has ended).
std::vector<SDL_AudioDeviceID> g_openDevices;

bool startAudio() {
    return SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SDL_AudioDeviceID openDevice(const SDL_AudioSpec& wanted) {
    if (!startAudio()) return 0;
    SDL_AudioSpec obtained;
    return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
}

// Restarts SDL's audio on the dummy driver, which consumes PCM in real time without a device.
bool switchToFallback() {
    const char* current = SDL_GetCurrentAudioDriver();
    if (current && SDL_strcmp(current, kFallbackDriver) == 0) return false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, kFallbackDriver);
    return true;
}

} // namespace

unsigned openAudioOutput(int bits, int channels, int rate, AudioPull pull, void* user) {
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = kDeviceFrames;
    wanted.callback = pull;
    wanted.userdata = user;
    SDL_AudioDeviceID device = openDevice(wanted);
    if (device == 0 && switchToFallback()) device = openDevice(wanted);
    if (device == 0) return 0;
    g_openDevices.push_back(device);
    SDL_PauseAudioDevice(device, 0);
    return device;
}

void closeAudioOutput(unsigned device) {
    const auto open = std::find(g_openDevices.begin(), g_openDevices.end(), device);
    if (open == g_openDevices.end()) return;
    g_openDevices.erase(open);
    SDL_CloseAudioDevice(device);
}

void closeAllAudioOutputs() {
    while (!g_openDevices.empty())
        closeAudioOutput(g_openDevices.back());
}

bool audioOutputCaps(int* channels, bool* sixteenBits) {
    if (!startAudio() && !(switchToFallback() && startAudio())) return false;
    *channels = 2;
    *sixteenBits = true;
    SDL_AudioSpec spec;
    if (SDL_GetNumAudioDevices(0) > 0 && SDL_GetAudioDeviceSpec(0, 0, &spec) == 0) {
        *channels = spec.channels;
        *sixteenBits = SDL_AUDIO_BITSIZE(spec.format) >= 16;
    }
    return true;
}

// X11 windows take no such messages.
void noticeBlockPlayed(void*) {}

const char* audioError() { return SDL_GetError(); }

} // namespace platform
