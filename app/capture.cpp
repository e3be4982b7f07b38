#include "app/capture.h"

#include "app/frame_stats.h"
#include "app/picture.h"
#include "app/png_file.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "timing/clock.h"
#include "timing/music.h"

#include <algorithm>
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
    bool writing = false; // shown frames go to the writer
    FrameWriter writer = nullptr;
    std::string dir;
    uint64_t fps = 0;
    int64_t presented = 0;
    int64_t written = 0;
    int64_t firstNumber = 0; // the first written frame's number; the others follow it
    bool held = false;       // the show stands still: its frame is written again
    void (*onHeldFrame)() = nullptr;
    int64_t firstShown = 0;
    int64_t endFrame = kNoEndFrame;
    void (*onFirstShown)() = nullptr;
    FrameLayout layout;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> drawn; // the picture as drawn, RGB
    std::vector<uint8_t> frame; // the picture filtered down between its bars, RGB
};

Film g_film;

constexpr size_t kFrameNameSize = 32;
constexpr int kRgbBytesPerPixel = 3;

// One tick per presented frame, fps ticks per second.
uint64_t framesPerSecond() { return g_film.fps; }
uint64_t framesPresented() { return static_cast<uint64_t>(g_film.presented); }

void writePngFrame(int64_t number, const uint8_t* rgb) {
    char name[kFrameNameSize];
    std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(number));
    const std::string path = g_film.dir + name;
    // A film with a missing frame is no film: stop at once and say where.
    if (!writePng(path.c_str(), rgb, g_film.layout.frameWidth, g_film.layout.frameHeight))
        fatalError(("Cannot write " + path).c_str());
}

// Written frames are numbered from the first on without a gap, whatever the show does between
// them (a pause, a seek).
void writeFrame() {
    if (g_film.written == 0) g_film.firstNumber = g_film.presented;
    const int64_t number = g_film.firstNumber + g_film.written;
    const FrameLayout& layout = g_film.layout;
    readPicture(layout.drawnWidth(), layout.drawnHeight(), g_film.rgba, g_film.drawn);
    const uint8_t* frame = g_film.drawn.data();
    if (!layout.direct()) {
        composeFrame(layout, g_film.drawn.data(), g_film.frame.data());
        frame = g_film.frame.data();
    }
    g_film.writer(number, frame);
    ++g_film.written;
    if (!g_film.held) {
        musicToFrame(g_film.presented + 1);
    } else if (g_film.onHeldFrame) {
        g_film.onHeldFrame();
    }
}

// A frame of a show standing still: written, but the show's clock does not move.
void heldFramePresented() {
    frameFinished();
    if (g_film.writing) writeFrame();
    frameBegins();
}

void framePresented() {
    if (g_film.held) {
        heldFramePresented();
        return;
    }
    const int64_t number = g_film.presented;
    if (number >= g_film.endFrame) {
        showRunning = false;
        return;
    }
    const bool shown = number >= g_film.firstShown;
    if (shown) frameFinished();
    if (shown && g_film.writing) writeFrame();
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

void startFilm(int fps, const FrameLayout& layout, FrameWriter writer) {
    startFilmClock(fps);
    g_film.writing = true;
    g_film.writer = writer;
    g_film.layout = layout;
    // the bars stay black: only the picture is written over
    if (!layout.direct())
        g_film.frame.assign(
            static_cast<size_t>(layout.frameWidth) * layout.frameHeight * kRgbBytesPerPixel, 0);
}

bool startCapture(const char* dir, int fps, int width, int height, int supersample) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) return false;
    startFilm(fps, layoutFrame(width, height, supersample), writePngFrame);
    g_film.dir = dir;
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
const FrameLayout& filmLayout() { return g_film.layout; }
bool onFilmClock() { return g_film.clock; }
int filmRate() { return static_cast<int>(g_film.fps); }

void setShownFrames(int64_t firstShown, int64_t endFrame, void (*onFirstShown)()) {
    g_film.firstShown = firstShown;
    g_film.endFrame = endFrame;
    g_film.onFirstShown = onFirstShown;
}

int64_t filmFrame() { return g_film.presented; }

double filmSeconds() {
    const int64_t next = g_film.written == 0 ? std::max(g_film.presented, g_film.firstShown)
                                             : g_film.firstNumber + g_film.written;
    return static_cast<double>(next) / static_cast<double>(g_film.fps);
}

void rewindFilm() { g_film.presented = 0; }

void holdFilm(bool held, void (*onHeldFrame)()) {
    g_film.held = held;
    g_film.onHeldFrame = onHeldFrame;
}
bool filmEnded() { return g_film.presented >= g_film.endFrame; }
long capturedFrames() { return static_cast<long>(g_film.written); }

int64_t firstFrameAtOrAfter(double seconds, int fps) {
    return static_cast<int64_t>(std::ceil(seconds * fps * (1.0 - kTimeTolerance)));
}
