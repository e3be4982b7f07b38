// The processor side of Nebuleuse, frame by frame over its whole time at 30 frames per second on a
// 1024 x 768 screen: the scene's meshes, 3500 particles, the rays and the words, with an OpenGL
// table that does nothing. Prints the best of several rounds in ms per frame, and the ratio against
// a reference measured in the same run: advancing and reading the 3500 particle tracks alone (the
// least any frame of the scene must do).
#include "bench/scenes/scene_bench.h"
#include "engine/random.h"
#include "scenes/nebuleuse/nebula_particles.h"
#include "scenes/nebuleuse/nebuleuse.h"
#include "timing/show_times.h"

#include <vector>

namespace {

using namespace scene_bench;

constexpr double kSceneSeconds = kNebuleuseEnd;

// ms per frame of the whole scene, set-up excluded.
double sceneRound() {
    startShowAt(0);
    TaskList tasks;
    nebuleuseSetUp(&tasks, 0);
    const double ms = playFrames(tasks, kSceneSeconds);
    nebuleuseRelease(nullptr, 0);
    endShow();
    return ms;
}

// ms per frame of the particle tracks alone.
double referenceRound() {
    seedShowRand(1);
    std::vector<NebulaParticle> particles;
    for (int i = 0; i < kNebulaParticleCount; ++i)
        particles.push_back(makeNebulaParticle());
    const int frames = static_cast<int>(kSceneSeconds * kFps);
    float sink = 0;
    const Stopwatch watch;
    for (int f = 0; f < frames; ++f) {
        for (NebulaParticle& p : particles) {
            p.track->advance(1.0f);
            sink += p.track->evaluateVec3().x;
        }
    }
    const double ms = watch.ms();
    if (sink == 0.125f) std::puts(""); // keeps the work
    return ms / frames;
}

} // namespace

int main() {
    return scene_bench::run("nebuleuse frame (CPU side)", "reference: particle tracks", sceneRound,
                            referenceRound);
}
