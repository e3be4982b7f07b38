// The processor side of Cils and Ghost, frame by frame at 30 frames per second on a 1024 x 768
// screen with an OpenGL table that does nothing: Cils from its resume (150 lashes, the tunnel
// grid, glows and words), Ghost underneath it from its set-up and alone from Cils' end to the
// frame before Couple (twenty bolts traced through the room, sparks, the figure's outline, the
// inset windows). Prints the best of several rounds in ms per frame, and the ratio against a
// reference measured in the same run: evaluating the lashes' curves alone, 150 lashes of 16
// segments (the least any Cils frame must do).
#include "bench/scenes/scene_bench.h"
#include "engine/random.h"
#include "scenes/cils/cils.h"
#include "scenes/cils/lash_strands.h"
#include "scenes/ghost/ghost.h"
#include "timing/show_times.h"

namespace {

using namespace scene_bench;

constexpr double kLastFrame = kGhostEnd - kFrameSeconds; // before Ghost hands over to Couple

// ms per frame of both scenes, their loads and Cils' set-up excluded (Ghost's set-up runs in
// one of the frames, as in the show).
double sceneRound() {
    startShowAt(kCilsResume);
    cilsLoad();
    ghostLoad();
    TaskList tasks;
    cilsSetUp(&tasks, 0);
    const double ms = playFrames(tasks, kLastFrame);
    cilsRelease(nullptr, 0);
    ghostRelease(nullptr, 0);
    endShow();
    return ms;
}

// ms per frame of the lashes' curve points alone.
double referenceRound() {
    seedShowRand(1);
    LashStrands lashes;
    const int frames = static_cast<int>((kLastFrame - kCilsResume) * kFps);
    float sink = 0;
    const Stopwatch watch;
    for (int f = 0; f < frames; ++f) {
        for (const LashStrand& strand : lashes.strands) {
            for (int s = 0; s <= kLashSegments; ++s)
                sink += strand.line.evaluate(static_cast<float>(s) / kLashSegments).x;
        }
    }
    const double ms = watch.ms();
    if (sink == 0.125f) std::puts(""); // keeps the work
    return ms / frames;
}

} // namespace

int main() {
    return scene_bench::run("cils + ghost frame (CPU side)", "reference: lash curves alone",
                            sceneRound, referenceRound);
}
