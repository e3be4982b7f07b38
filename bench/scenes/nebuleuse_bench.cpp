// The processor side of Nebuleuse, frame by frame over its whole 30.59 seconds at 30 frames
// per second on a 1024 x 768 screen: the scene's meshes, 3500 particles, the rays and the words,
// with an OpenGL table that does nothing. Prints the best of several rounds in ms per frame,
// and the ratio against a reference measured in the same run: advancing and reading the 3500
// particle tracks alone (the least any frame of the scene must do).
#include "bench/scenes/scene_bench.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "scenes/nebuleuse/nebula_particles.h"
#include "scenes/nebuleuse/nebuleuse.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/task_list.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

void clearFrame() {}
void clearDepth() {}
void presentFrame() {}

namespace {

constexpr int kRounds = 3;
constexpr int kFps = 30;
constexpr double kSceneSeconds = 30.59;

using Clock = std::chrono::steady_clock;

// ms per frame of the whole scene, set-up excluded.
double sceneRound() {
    seedShowRand(1);
    cueScheduler = new CueScheduler;
    TaskList tasks;
    demoClock.init();
    nebuleuseSetUp(&tasks, 0);
    showStartTime = demoClock.now();
    int frames = 0;
    const Clock::time_point start = Clock::now();
    while (showTime() < kSceneSeconds) {
        cueScheduler->tick(showTime());
        tasks.run();
        advanceScriptedFrame(kFps);
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    nebRelease(nullptr, 0);
    delete cueScheduler;
    cueScheduler = nullptr;
    return ms / frames;
}

// ms per frame of the particle tracks alone.
double referenceRound() {
    seedShowRand(1);
    std::vector<NebulaParticle> particles;
    for (int i = 0; i < kNebulaParticleCount; ++i)
        particles.push_back(makeNebulaParticle());
    const int frames = static_cast<int>(kSceneSeconds * kFps);
    float sink = 0;
    const Clock::time_point start = Clock::now();
    for (int f = 0; f < frames; ++f) {
        for (NebulaParticle& p : particles) {
            p.track->advance(1.0f);
            sink += p.track->evaluateVec3().x;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (sink == 0.125f) std::puts(""); // keeps the work
    return ms / frames;
}

} // namespace

int main() {
    if (!startSceneBench()) return 1;
    double scene = 1e30, reference = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        reference = std::min(reference, referenceRound());
        scene = std::min(scene, sceneRound());
    }
    std::printf("nebuleuse frame (CPU side)   %8.3f ms\n", scene);
    std::printf("reference: particle tracks   %8.3f ms\n", reference);
    std::printf("ratio                        %8.2f\n", scene / reference);
    stopEngine();
    return 0;
}
