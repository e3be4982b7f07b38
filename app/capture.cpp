#include "app/capture.h"

#include "app/picture.h"
#include "app/png_file.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "timing/clock.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct CaptureState {
    bool active = false;
    std::string dir;
    uint64_t fps = 0;
    uint64_t frames = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> rgb;
};

CaptureState g_capture;

constexpr size_t kFrameNameSize = 32;

// One tick per presented frame, fps ticks per second.
uint64_t framesPerSecond() { return g_capture.fps; }
uint64_t framesPresented() { return g_capture.frames; }

} // namespace

bool startCapture(const char* dir, int fps, int width, int height) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) return false;
    g_capture.active = true;
    g_capture.dir = dir;
    g_capture.fps = static_cast<uint64_t>(fps);
    g_capture.width = width;
    g_capture.height = height;
    g_capture.frames = 0;
    demoClock.setCounterSource({framesPerSecond, framesPresented});
    setPresentHook(captureFrame);
    return true;
}

void stopCapture() {
    g_capture.active = false;
    setPresentHook(nullptr);
    demoClock.setCounterSource(Clock::platformCounter());
}

bool capturing() { return g_capture.active; }

void captureFrame() {
    readPicture(g_capture.width, g_capture.height, g_capture.rgba, g_capture.rgb);
    char name[kFrameNameSize];
    std::snprintf(name, sizeof name, "/frame_%06llu.png",
                  static_cast<unsigned long long>(g_capture.frames));
    const std::string path = g_capture.dir + name;
    // A film with a missing frame is no film: stop at once and say where.
    if (!writePng(path.c_str(), g_capture.rgb.data(), g_capture.width, g_capture.height))
        fatalError(("Cannot write " + path).c_str());
    ++g_capture.frames;
}

long capturedFrames() { return static_cast<long>(g_capture.frames); }
