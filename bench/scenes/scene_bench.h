#pragma once

// What every scene benchmark shares: frames on a scripted clock of 30 frames per second, the
// engine on a 1024 x 768 screen sending its OpenGL calls nowhere with the generated archive
// open, and the best of several rounds of the scene and of its reference, printed in ms per
// frame with their ratio.

#include "data/archive_manager.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/gl_table.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/task_list.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace scene_bench {

constexpr int kRounds = 3;
constexpr int kFps = 30;
// A round that must stop short of a release or of the show's end stops a frame before it.
constexpr double kFrameSeconds = 1.0 / kFps;
constexpr uint64_t kTicksPerSecond = 1000000;

inline uint64_t g_ticks = 0;
inline uint64_t scriptedFrequency() { return kTicksPerSecond; }
inline uint64_t scriptedCount() { return g_ticks; }

inline void advanceOneFrame() { g_ticks += kTicksPerSecond / kFps; }

// A round's show as the program starts it: the show's random numbers from their seed, a fresh
// cue scheduler and the clock reading `seconds` of show time (the scripted clock stands still
// until the first frame is played).
inline void startShowAt(double seconds) {
    seedShowRand(1);
    cueScheduler = new CueScheduler;
    demoClock.init();
    showStartTime = demoClock.now() - seconds;
}

// The end of a round's show: its cue scheduler goes.
inline void endShow() {
    delete cueScheduler;
    cueScheduler = nullptr;
}

// Wall-clock milliseconds since its making.
class Stopwatch {
  public:
    double ms() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The show's frame loop (due cues, then the tasks) one scripted frame after another until show
// time `until`; wall-clock ms per frame.
inline double playFrames(TaskList& tasks, double until) {
    int frames = 0;
    const Stopwatch watch;
    while (showTime() < until) {
        cueScheduler->tick(showTime());
        tasks.run();
        advanceOneFrame();
        ++frames;
    }
    return watch.ms() / frames;
}

// The engine on its screen with the null GL table (the frame operations included), the archive open
// and the scripted clock in place; false (said on stderr) when there is no archive.
inline bool openBench() {
    startEngine(1024, 768);
    useGlTable(nullGlTable());
    if (!archiveManager()->openArchive(ZUMARO_ARCHIVE)) {
        std::fprintf(stderr, "no archive at %s\n", ZUMARO_ARCHIVE);
        return false;
    }
    demoClock.setCounterSource({scriptedFrequency, scriptedCount});
    return true;
}

// Runs both rounds kRounds times, interleaved, and prints the best of each and their ratio.
inline int run(const char* sceneLabel, const char* referenceLabel, double (*sceneRound)(),
               double (*referenceRound)()) {
    if (!openBench()) return 1;
    double scene = 1e30, reference = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        reference = std::min(reference, referenceRound());
        scene = std::min(scene, sceneRound());
    }
    std::printf("%-29s %8.3f ms\n", sceneLabel, scene);
    std::printf("%-29s %8.3f ms\n", referenceLabel, reference);
    std::printf("%-29s %8.2f\n", "ratio", scene / reference);
    stopEngine();
    return 0;
}

} // namespace scene_bench
