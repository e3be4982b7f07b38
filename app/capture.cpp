#include "app/capture.h"

#include "app/frame_stats.h"
#include "app/picture.h"
#include "app/png_file.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "timing/clock.h"
#include "timing/music.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Show times come as decimal text: k/fps within this of them counts as equal.
constexpr double kTimeTolerance = 1e-9;

struct Film {
    bool clock = false;   // the demo clock reads the frames
    bool writing = false; // capture: shown frames go to files
    std::string dir;
    uint64_t fps = 0;
    int64_t presented = 0;
    int64_t written = 0;
    int64_t firstShown = 0;
    int64_t endFrame = kNoEndFrame;
    void (*onFirstShown)() = nullptr;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> rgb;
};

Film g_film;

constexpr size_t kFrameNameSize = 32;

// One tick per presented frame, fps ticks per second.
uint64_t framesPerSecond() { return g_film.fps; }
uint64_t framesPresented() { return static_cast<uint64_t>(g_film.presented); }

void writeFrame(int64_t number) {
    readPicture(g_film.width, g_film.height, g_film.rgba, g_film.rgb);
    char name[kFrameNameSize];
    std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(number));
    const std::string path = g_film.dir + name;
    // A film with a missing frame is no film: stop at once and say where.
    if (!writePng(path.c_str(), g_film.rgb.data(), g_film.width, g_film.height))
        fatalError(("Cannot write " + path).c_str());
    ++g_film.written;
    musicToFrame(number + 1);
}

void framePresented() {
    const int64_t number = g_film.presented;
    if (number >= g_film.endFrame) {
        showRunning = false;
        return;
    }
    const bool shown = number >= g_film.firstShown;
    if (shown) frameFinished();
    if (shown && g_film.writing) writeFrame(number);
    ++g_film.presented;
    if (g_film.presented == g_film.firstShown && g_film.onFirstShown) g_film.onFirstShown();
    if (g_film.presented >= g_film.firstShown) frameBegins();
}

} // namespace

void startFilmClock(int fps) {
    g_film.clock = true;
    g_film.fps = static_cast<uint64_t>(fps);
    g_film.presented = 0;
    g_film.written = 0;
    g_film.firstShown = 0;
    g_film.endFrame = kNoEndFrame;
    g_film.onFirstShown = nullptr;
    demoClock.setCounterSource({framesPerSecond, framesPresented});
    countFrames();
}

void countFrames() { setPresentHook(framePresented); }

bool startCapture(const char* dir, int fps, int width, int height) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) return false;
    startFilmClock(fps);
    g_film.writing = true;
    g_film.dir = dir;
    g_film.width = width;
    g_film.height = height;
    return true;
}

void stopFilmClock() {
    g_film.clock = false;
    demoClock.setCounterSource(Clock::platformCounter());
}

void stopCapture() {
    stopFilmClock();
    g_film.writing = false;
    setPresentHook(nullptr);
}

bool capturing() { return g_film.writing; }
bool onFilmClock() { return g_film.clock; }
int filmRate() { return static_cast<int>(g_film.fps); }

void setShownFrames(int64_t firstShown, int64_t endFrame, void (*onFirstShown)()) {
    g_film.firstShown = firstShown;
    g_film.endFrame = endFrame;
    g_film.onFirstShown = onFirstShown;
}

int64_t filmFrame() { return g_film.presented; }
bool filmEnded() { return g_film.presented >= g_film.endFrame; }
long capturedFrames() { return static_cast<long>(g_film.written); }

int64_t firstFrameAtOrAfter(double seconds, int fps) {
    return static_cast<int64_t>(std::ceil(seconds * fps * (1.0 - kTimeTolerance)));
}
