// The processor side of Multi, frame by frame over its whole 25.9 seconds at 30 frames per
// second on a 1024 x 768 screen: the letters' eight drawings, picture strips and film grain, the
// star's ripple and echoes with the greetings, the twisted column, with an OpenGL table that
// does nothing. Prints the best of several rounds in processor ms per frame (mean and worst
// frame), and the ratio against a reference measured in the same run: the column alone,
// twisted and drawn once per frame (one 3D frame of the scene, without its effects).
#include "bench/scenes/scene_bench.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/colonne/colonne.h"
#include "scenes/colonne/column_twist.h"
#include "scenes/etoile/etoile.h"
#include "scenes/lettres/lettres.h"
#include "scenes/multi/multi.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/task_list.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

void clearFrame() {}
void clearDepth() {}
void presentFrame() {}

namespace {

constexpr int kRounds = 3;
constexpr int kFps = 30;
constexpr double kStart = 138.98;
constexpr double kLastFrame = 164.8; // the release after it starts the next scene

struct Timing {
    double mean = 1e30, worst = 1e30; // ms per frame
};

// Processor time of this thread in ms: on a shared machine a frame's wall time also holds
// the time other programs took the processor.
double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The whole scene, loads and set-up excluded.
Timing sceneRound() {
    seedShowRand(1);
    cueScheduler = new CueScheduler;
    lettresLoad();
    colonneLoad();
    etoileLoad();
    TaskList tasks;
    demoClock.init();
    showStartTime = demoClock.now() - kStart;
    multiInitialise(&tasks, 0);
    int frames = 0;
    double total = 0, worst = 0;
    while (showTime() < kLastFrame) {
        const double start = threadMs();
        cueScheduler->tick(showTime());
        tasks.run();
        const double ms = threadMs() - start;
        total += ms;
        worst = std::max(worst, ms);
        advanceScriptedFrame(kFps);
        ++frames;
    }
    multiRelease(nullptr, 0);
    delete cueScheduler;
    cueScheduler = nullptr;
    return {total / frames, worst};
}

// The column alone: twisted and drawn once per frame.
double referenceRound() {
    Scene column;
    loadRequiredScene(column, "Datas\\meshes\\Colonne\\coldem.u3d");
    column.objects->options = kOptionNearPlanePath;
    ColumnTwist twist(*column.objects);
    const int frames = static_cast<int>((kLastFrame - kStart) * kFps);
    const double start = threadMs();
    for (int f = 0; f < frames; ++f) {
        twist.update(static_cast<float>(f) / kFps);
        column.update(1.0f);
    }
    return (threadMs() - start) / frames;
}

} // namespace

int main() {
    if (!startSceneBench()) return 1;
    createFilmNoiseOverlay();
    createPictureOverlay();
    Timing scene;
    double reference = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        reference = std::min(reference, referenceRound());
        const Timing t = sceneRound();
        scene.mean = std::min(scene.mean, t.mean);
        scene.worst = std::min(scene.worst, t.worst);
    }
    std::printf("multi frame (CPU side)       %8.3f ms, worst %.3f ms\n", scene.mean, scene.worst);
    std::printf("reference: the column alone %8.3f ms\n", reference);
    std::printf("ratio                        %8.2f\n", scene.mean / reference);
    releasePictureOverlay();
    releaseFilmNoiseOverlay();
    stopEngine();
    return 0;
}
