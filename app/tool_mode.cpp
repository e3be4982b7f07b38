#include "app/tool_mode.h"

#include "app/capture.h"
#include "app/demo_settings.h"
#include "app/run_show.h"
#include "app/screen_pixels.h"
#include "app/tool_control.h"
#include "app/tool_overlay.h"
#include "app/wav_writer.h"
#include "platform/counter.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "timing/clock.h"

#include <cstdio>
#include <vector>

namespace {

using platform::Key;

// The step of a real-time show's seeks, as of a later start's hidden frames.
constexpr int kRealTimeStep = 30;

struct Tool {
    bool paused = false;
    bool pausing = false;   // the next shown frame is held
    bool holdNext = false;  // it was shown: the show stands still from the next pass
    int64_t heldFrames = 0; // a capture's frames written while the show stood still
    double passTime = 0.0;  // show time of the pass being made
    double shownTime = 0.0; // show time of the last shown frame
    ToolLoop loop;
    bool overlay = false;
    std::vector<Key> released; // the viewer's keys, for the next pass
    size_t nextScripted = 0;
    uint64_t sessionStart = 0; // the counter when the tool mode started (real time)
    uint64_t lastShown = 0;    // the counter at the last shown frame
    uint64_t passStart = 0;    // the counter when the pass being made began
    uint64_t seekStart = 0;    // the counter when the seek being made began; 0: none
    double seekProcessorStart = 0.0;
    double seekTarget = 0.0;
    double lastSeek = -1.0;    // seconds the last seek took, until its first shown frame
    std::vector<uint8_t> held; // the held picture, RGBA as read
    FrameTimes frameTimes;
    WavWriter wav;
};

Tool g_tool;

double secondsSince(uint64_t count) {
    return static_cast<double>(platform::counterNow() - count) /
           static_cast<double>(platform::counterFrequency());
}

int pictureWidth() { return showLayout().drawnWidth(); }
int pictureHeight() { return showLayout().drawnHeight(); }

// A capture's frames (and seeks) are on the film clock; a real-time show's seeks play hidden
// on the step of a later start.
double frameSeconds() { return 1.0 / (capturing() ? filmRate() : kRealTimeStep); }

// The session's time: a capture's film time; in real time the seconds since the tool mode
// started, from where the show started.
double sessionSeconds() {
    if (capturing()) return filmSeconds();
    return runOptions.startSeconds + secondsSince(g_tool.sessionStart);
}

// The show time of the pass about to be made: on the film clock the frame's, exact.
double passShowTime() {
    return onFilmClock() ? static_cast<double>(filmFrame()) / filmRate() : showTime();
}

// A held frame's sound is silence, as long as a shown frame's: frame k of a film has the
// samples from k * rate / fps on.
void holdSilence() {
    const int64_t rate = g_tool.wav.rate();
    const int64_t fps = filmRate();
    const int64_t k = g_tool.heldFrames++;
    g_tool.wav.silence((k + 1) * rate / fps - k * rate / fps);
}

// The picture just drawn is the one held (the film has taken it as a frame of the show).
void takeHeldPicture() {
    g_tool.pausing = false;
    g_tool.holdNext = true;
    readScreenPixels(pictureWidth(), pictureHeight(), g_tool.held);
}

void hold() {
    g_tool.holdNext = false;
    g_tool.paused = true;
    if (capturing()) {
        holdFilm(true, holdSilence);
    } else {
        haltShowMusic();
    }
}

void resume() {
    g_tool.paused = false;
    if (capturing()) {
        holdFilm(false);
        return;
    }
    // no time passed while the show stood still
    demoClock.init();
    restartShowMusic(showTime());
}

// Lands on exactly what a start at `target` gives: forwards on the film clock by playing on
// hidden from here, else from show time 0 again.
void seek(double target) {
    g_tool.seekStart = platform::counterNow();
    g_tool.seekProcessorStart = platform::threadProcessorSeconds();
    g_tool.seekTarget = target;
    const bool wasHeld = g_tool.paused || g_tool.pausing || g_tool.holdNext;
    g_tool.holdNext = false;
    if (g_tool.paused && capturing()) holdFilm(false);
    g_tool.paused = false;
    const bool forwards = capturing() && firstFrameAtOrAfter(target, filmRate()) > filmFrame();
    if (forwards) {
        skipShowTo(target);
    } else {
        restartShowAt(target);
    }
    g_tool.pausing = wasHeld;
    g_tool.passTime = passShowTime();
}

void act(Key key) {
    const double target = seekTarget(key, g_tool.shownTime, frameSeconds());
    if (target >= 0.0) {
        seek(target);
        return;
    }
    switch (key) {
    case Key::Escape:
        showRunning = false;
        break;
    case Key::Space:
        // the window takes the screenshot, as for the viewer's own key
        platform::injectKeyRelease(Key::Space);
        break;
    case Key::P:
        if (g_tool.paused) {
            resume();
        } else if (g_tool.holdNext) {
            g_tool.holdNext = false;
        } else {
            g_tool.pausing = !g_tool.pausing;
        }
        break;
    case Key::LoopStart:
        g_tool.loop.start = g_tool.shownTime;
        break;
    case Key::LoopEnd:
        g_tool.loop.end = g_tool.shownTime;
        break;
    case Key::L:
        g_tool.loop.on = !g_tool.loop.on;
        break;
    case Key::F1:
        g_tool.overlay = !g_tool.overlay;
        break;
    default:
        break;
    }
}

// Keys wait while a seek plays hidden: they act from where it lands.
void feedKeys() {
    if (g_tool.seekStart != 0) return;
    const std::vector<ScriptedKey>& script = runOptions.keys;
    const double now = sessionSeconds();
    while (showRunning && g_tool.seekStart == 0 && g_tool.nextScripted < script.size() &&
           script[g_tool.nextScripted].seconds <= now)
        act(script[g_tool.nextScripted++].key);
    size_t taken = 0;
    while (showRunning && g_tool.seekStart == 0 && taken < g_tool.released.size())
        act(g_tool.released[taken++]);
    g_tool.released.erase(g_tool.released.begin(), g_tool.released.begin() + taken);
}

void drawOverlay() {
    if (!g_tool.overlay) return;
    ToolView view;
    view.now = g_tool.shownTime;
    view.paused = g_tool.paused;
    view.loop = g_tool.loop;
    view.frameTimes = &g_tool.frameTimes;
    view.lastSeek = g_tool.lastSeek;
    drawToolOverlay(view, pictureWidth(), pictureHeight());
}

// A seek has taken the time from its key to its first shown frame; said on stdout too, for a
// script that measures.
void seekArrived() {
    g_tool.lastSeek = secondsSince(g_tool.seekStart);
    g_tool.seekStart = 0;
    std::printf("zumaro: seek to %.2f s in %.3f s (processor %.3f s)\n", g_tool.seekTarget,
                g_tool.lastSeek, platform::threadProcessorSeconds() - g_tool.seekProcessorStart);
    std::fflush(stdout);
}

// A frame's time: from the last shown frame to this one; a capture's, which writes each frame
// between the two, from the start of its pass.
void timeFrame() {
    const uint64_t now = platform::counterNow();
    const uint64_t from = capturing() ? g_tool.passStart : g_tool.lastShown;
    if (from != 0) g_tool.frameTimes.add(secondsSince(from));
    g_tool.lastShown = now;
}

// On every shown picture: a pause takes it before anything is drawn on it; then the timeline.
void topOfFrame() {
    if (g_tool.seekStart != 0) seekArrived();
    if (!g_tool.paused) {
        g_tool.shownTime = g_tool.passTime;
        timeFrame();
    }
    if (g_tool.pausing) takeHeldPicture();
    drawOverlay();
}

void showHeldPicture() {
    clearFrame();
    drawScreenPixels(0, 0, pictureWidth(), pictureHeight(), g_tool.held.data(), false);
    presentFrame();
}

void takeFormat(int channels, int rate) {
    if (!g_tool.wav.format(channels, rate)) fatalError("The music changed its format");
}
void takeSound(const uint8_t* samples, int64_t frames) { g_tool.wav.sound(samples, frames); }

} // namespace

void startToolMode() {
    g_tool.overlay = runOptions.tool;
    g_tool.sessionStart = platform::counterNow();
    g_tool.passTime = passShowTime();
    g_tool.shownTime = runOptions.startSeconds;
    setTopOfFrameHook(topOfFrame);
}

void stopToolMode() {
    setTopOfFrameHook(nullptr);
    g_tool.held.clear();
    g_tool.wav.close();
}

bool toolPassHoldsShow() {
    if (g_tool.holdNext) hold();
    g_tool.passStart = platform::counterNow();
    if (!g_tool.paused) g_tool.passTime = passShowTime();
    feedKeys();
    if (!showRunning) return true;
    // a seek beyond the loop's end goes back to its start once it has landed
    const bool seeking = g_tool.seekStart != 0;
    if (!g_tool.paused && !seeking && g_tool.loop.wrapsAt(g_tool.passTime)) seek(g_tool.loop.start);
    if (!g_tool.paused) return false;
    showHeldPicture();
    return true;
}

void toolKeyReleased(Key key) { g_tool.released.push_back(key); }

MusicSink toolCaptureSink() {
    // one file for the whole session, whatever the seeks start again
    if (!g_tool.wav.isOpen() && !g_tool.wav.open(runOptions.captureDir + "/output.wav"))
        fatalError(("Cannot write " + runOptions.captureDir + "/output.wav").c_str());
    return {takeFormat, takeSound};
}
