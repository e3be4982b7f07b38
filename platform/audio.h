#pragma once

namespace platform {

// Called on the audio thread whenever the device wants `length` more bytes of PCM at `out`;
// it must fill all of them (silence when it has nothing) and call no audio function.
using AudioPull = void (*)(void* user, unsigned char* out, int length);

// Opens the default audio output for 8-bit unsigned or 16-bit signed little-endian PCM and
// starts it at once. When no real device can be opened (no sound card, no server), SDL's
// dummy driver takes its place, so the pull still comes in real time. A device lost while open
// (unplugged, its sound server gone) goes on pulling at its own pace, its sound going nowhere.
// Returns 0 on failure (audioError() tells why), otherwise the device to close.
unsigned openAudioOutput(int bits, int channels, int rate, AudioPull pull, void* user);

// Stops the pulls (none runs after this returns) and closes the device.
void closeAudioOutput(unsigned device);
// Closes every open output at once, whatever it still holds (the process is about to end).
void closeAllAudioOutputs();

// Tells `window`, a window of the program's given to the sound library, that a block of sound
// has played, from any thread: the system's message for that where windows have one (a posted
// MM_WOM_DONE on Windows, both parameters 0); nothing where they have none.
void noticeBlockPlayed(void* window);

// What the default output can play; false when audio cannot be started at all.
bool audioOutputCaps(int* channels, bool* sixteenBits);

// The text of the last audio failure.
const char* audioError();

} // namespace platform
