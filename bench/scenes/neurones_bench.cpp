// The processor side of Neurones, frame by frame over its whole 23 seconds at 30 frames per
// second on a 1024 x 768 screen: the network, 80 spark trails and their heads, the lens flare's
// nine segment tests, the text columns, words, captions and 400 picture strips, with an OpenGL
// table that does nothing. Prints the best of several rounds in ms per frame, and the ratio
// against a reference measured in the same run: the network alone advanced and drawn over the
// same frames (the least any frame of the scene must do).
#include "data/archive_manager.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "scenes/neurones/neurones.h"
#include "scenes/plans/plans.h"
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
constexpr double kStart = 30.59, kEnd = 53.59;
constexpr uint64_t kTicksPerSecond = 1000000;
constexpr float kFramesPerSecond = 30.0f;

using Clock = std::chrono::steady_clock;

uint64_t g_ticks = 0;
uint64_t scriptedFrequency() { return kTicksPerSecond; }
uint64_t scriptedCount() { return g_ticks; }

void advanceOneFrame() { g_ticks += kTicksPerSecond / kFps; }

// Show time starts at the scene's set-up.
void startClock() {
    demoClock.init();
    showStartTime = demoClock.now() - kStart;
}

// ms per frame of the whole scene, load and set-up excluded.
double sceneRound() {
    seedShowRand(1);
    cueScheduler = new CueScheduler;
    plansLoad();
    neuronesLoad();
    startClock();
    TaskList tasks;
    neurInitialise(&tasks, 0);
    int frames = 0;
    const Clock::time_point start = Clock::now();
    while (showTime() < kEnd) {
        cueScheduler->tick(showTime());
        tasks.run();
        advanceOneFrame();
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    neuroRelease(nullptr, 0);
    plansRelease(nullptr, 0);
    delete cueScheduler;
    cueScheduler = nullptr;
    return ms / frames;
}

// ms per frame of the network alone.
double referenceRound() {
    Scene network;
    network.loadScene("Datas\\meshes\\neurones\\Neur_dem.u3d");
    network.buildRayTreesAll();
    network.bakeStaticLightingAll();
    network.loadMaterials("Datas\\meshes\\neurones\\neuro.txm", 34);
    const int frames = static_cast<int>((kEnd - kStart) * kFps);
    const Clock::time_point start = Clock::now();
    for (int f = 0; f < frames; ++f)
        network.update(kFramesPerSecond / kFps);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    createFilmNoiseOverlay();
    createPictureOverlay();
    double scene = 1e30, reference = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        reference = std::min(reference, referenceRound());
        scene = std::min(scene, sceneRound());
    }
    std::printf("neurones frame (CPU side)    %8.3f ms\n", scene);
    std::printf("reference: the network alone %8.3f ms\n", reference);
    std::printf("ratio                        %8.2f\n", scene / reference);
    releasePictureOverlay();
    releaseFilmNoiseOverlay();
    stopEngine();
    return 0;
}
