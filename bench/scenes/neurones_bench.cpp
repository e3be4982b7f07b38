// The processor side of Neurones, frame by frame over its whole 23 seconds at 30 frames per
// second on a 1024 x 768 screen: the network, 80 spark trails and their heads, the lens flare's
// nine segment tests, the text columns, words, captions and 400 picture strips, with an OpenGL
// table that does nothing. Prints the best of several rounds in ms per frame, and the ratio
// against a reference measured in the same run: the network alone advanced and drawn over the
// same frames (the least any frame of the scene must do).
#include "bench/scenes/scene_bench.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "scenes/neurones/neurones.h"
#include "scenes/plans/plans.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/task_list.h"

#include <algorithm>

namespace {

constexpr double kStart = 30.59, kEnd = 53.59;
constexpr float kFramesPerSecond = 30.0f;

using namespace scene_bench;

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
    const Stopwatch::time_point start = Stopwatch::now();
    while (showTime() < kEnd) {
        cueScheduler->tick(showTime());
        tasks.run();
        advanceOneFrame();
        ++frames;
    }
    const double ms = msSince(start);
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
    const Stopwatch::time_point start = Stopwatch::now();
    for (int f = 0; f < frames; ++f)
        network.update(kFramesPerSecond / kFps);
    const double ms = msSince(start);
    return ms / frames;
}

} // namespace

int main() {
    if (!startBench()) return 1;
    createFilmNoiseOverlay();
    createPictureOverlay();
    double scene = 1e30, reference = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        reference = std::min(reference, referenceRound());
        scene = std::min(scene, sceneRound());
    }
    report("neurones frame (CPU side)", "the network alone", scene, reference);
    releasePictureOverlay();
    releaseFilmNoiseOverlay();
    stopEngine();
    return 0;
}
