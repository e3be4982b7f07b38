// The processor side of Cils and Ghost, frame by frame at 30 frames per second on a 1024 x 768
// screen with an OpenGL table that does nothing: Cils from its resume at 85.342 (150 lashes,
// the tunnel grid, glows and words), Ghost underneath it from 93.31 and alone from 96.16 to
// 111.5 (twenty bolts traced through the room, sparks, the figure's outline, the inset windows).
// Prints the best of several rounds in ms per frame for each part, and the ratio of the whole
// against a reference measured in the same run: evaluating the lashes' curves alone, 150 lashes
// of 16 segments (the least any Cils frame must do).
#include "data/archive_manager.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "scenes/cils/cils.h"
#include "scenes/cils/lash_strands.h"
#include "scenes/ghost/ghost.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/task_list.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

void clearFrame() {}
void clearDepth() {}
void presentFrame() {}

namespace {

constexpr int kRounds = 3;
constexpr int kFps = 30;
constexpr double kCilsResume = 85.342;
constexpr double kGhostAlone = 96.16;
constexpr double kGhostEnd = 111.5; // before Ghost hands over to Couple
constexpr uint64_t kTicksPerSecond = 1000000;

using Clock = std::chrono::steady_clock;

uint64_t g_ticks = 0;
uint64_t scriptedFrequency() { return kTicksPerSecond; }
uint64_t scriptedCount() { return g_ticks; }

struct Round {
    double cils = 0, ghost = 0; // ms per frame
};

// Both scenes from Cils' resume to the end of Ghost; set-ups timed with the frame they run in.
Round sceneRound() {
    seedShowRand(1);
    cueScheduler = new CueScheduler;
    demoClock.init();
    showStartTime = demoClock.now() - kCilsResume;
    cilsLoad();
    ghostLoad();
    TaskList tasks;
    cilsSetUp(&tasks, 0);
    Round round;
    int cilsFrames = 0, ghostFrames = 0;
    while (showTime() < kGhostEnd) {
        const bool cils = showTime() < kGhostAlone;
        const Clock::time_point start = Clock::now();
        cueScheduler->tick(showTime());
        tasks.run();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        (cils ? round.cils : round.ghost) += ms;
        ++(cils ? cilsFrames : ghostFrames);
        g_ticks += kTicksPerSecond / kFps;
    }
    cilsRelease(nullptr, 0);
    ghostRelease(nullptr, 0);
    delete cueScheduler;
    cueScheduler = nullptr;
    round.cils /= cilsFrames;
    round.ghost /= ghostFrames;
    return round;
}

// ms per frame of the lashes' curve points alone.
double referenceRound() {
    seedShowRand(1);
    LashStrands lashes;
    const int frames = static_cast<int>((kGhostAlone - kCilsResume) * kFps);
    float sink = 0;
    const Clock::time_point start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (const LashStrand& strand : lashes.strands) {
            for (int s = 0; s <= kLashSegments; ++s)
                sink += strand.line.evaluate(static_cast<float>(s) / kLashSegments).x;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (sink == 0.125f) std::puts(""); // keeps the work
    return ms / frames;
}

} // namespace

int main() {
    startEngine(1024, 768);
    renderer().setGl(nullGlTable());
    if (!archiveManager()->openArchive(ZUMARO_ARCHIVE)) {
        std::fprintf(stderr, "no archive at %s\n", ZUMARO_ARCHIVE);
        return 1;
    }
    demoClock.setCounterSource({scriptedFrequency, scriptedCount});
    Round best{1e30, 1e30};
    double reference = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        reference = std::min(reference, referenceRound());
        const Round r = sceneRound();
        best.cils = std::min(best.cils, r.cils);
        best.ghost = std::min(best.ghost, r.ghost);
    }
    std::printf("cils frame (CPU side)            %8.3f ms\n", best.cils);
    std::printf("ghost frame (CPU side)           %8.3f ms\n", best.ghost);
    std::printf("reference: lash curves alone     %8.3f ms\n", reference);
    std::printf("ratio, cils                      %8.2f\n", best.cils / reference);
    std::printf("ratio, ghost                     %8.2f\n", best.ghost / reference);
    stopEngine();
    return 0;
}
