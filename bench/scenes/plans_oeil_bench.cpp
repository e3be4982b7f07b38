// The processor side of Plans and Oeil, frame by frame from Plans' set-up at 52.69 to Oeil's
// end at 86.85 at 30 frames per second on a 1024 x 768 screen (both 3D scenes and the clock,
// the drift, the reverse pass, credits with portraits, the golden lines, words, titles and the
// eye grid), with an OpenGL table that does nothing. Prints the best of several rounds in ms
// per frame for each scene's stretch, and the ratio against a reference measured in the same
// run: advancing and drawing Oeil's morphing eyeball alone (one 3D scene, the least any frame
// of the window draws).
#include "data/archive_manager.h"
#include "data/texture_cache.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "scenes/cils/cils.h"
#include "scenes/oeil/oeil.h"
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
constexpr double kPlansStart = 52.69, kOeilOwns = 72.76, kOeilEnd = 86.85;
constexpr uint64_t kTicksPerSecond = 1000000;

using Clock = std::chrono::steady_clock;

uint64_t g_ticks = 0;
uint64_t scriptedFrequency() { return kTicksPerSecond; }
uint64_t scriptedCount() { return g_ticks; }

void advanceOneFrame() { g_ticks += kTicksPerSecond / kFps; }

struct Stretch {
    double ms = 0;
    int frames = 0;
    double perFrame() const { return ms / frames; }
};

// ms per frame of Plans (with Oeil inside from 67.95) and of Oeil on its own; the frames in
// which a set-up loads pictures are left out.
void windowRound(Stretch& plans, Stretch& oeil) {
    seedShowRand(1);
    setPlansPortraits(true);
    cueScheduler = new CueScheduler;
    demoClock.init();
    cilsLoad();
    oeilLoad();
    plansLoad();
    showStartTime = demoClock.now() - kPlansStart;
    TaskList tasks;
    tasks.add("PlansInitialise", plansInitialise);
    plans = oeil = Stretch{};
    while (showTime() < kOeilEnd) {
        const bool inPlans = showTime() < kOeilOwns;
        const size_t pictures = textureCache().size();
        const Clock::time_point start = Clock::now();
        cueScheduler->tick(showTime());
        tasks.run();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        advanceOneFrame();
        if (textureCache().size() != pictures) continue; // a set-up loaded pictures
        Stretch& s = inPlans ? plans : oeil;
        s.ms += ms;
        ++s.frames;
    }
    plansRelease(nullptr, 0);
    oeilRelease(nullptr, 0);
    cilsRelease(nullptr, 0);
    delete cueScheduler;
    cueScheduler = nullptr;
}

// ms per frame of the eyeball alone.
double referenceRound() {
    Scene eye;
    eye.loadScene("Datas\\meshes\\Oeil\\morph.u3d");
    eye.loadMaterials("Datas\\meshes\\Oeil\\morph.txm", 34);
    eye.setEnvironmentMapAll(2);
    const int frames = static_cast<int>((kOeilEnd - kPlansStart) * kFps);
    const Clock::time_point start = Clock::now();
    for (int f = 0; f < frames; ++f)
        eye.update(1.0f);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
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
    double plans = 1e30, oeil = 1e30, reference = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        reference = std::min(reference, referenceRound());
        Stretch p, o;
        windowRound(p, o);
        plans = std::min(plans, p.perFrame());
        oeil = std::min(oeil, o.perFrame());
    }
    std::printf("plans frame (CPU side)       %8.3f ms   ratio %6.2f\n", plans, plans / reference);
    std::printf("oeil frame (CPU side)        %8.3f ms   ratio %6.2f\n", oeil, oeil / reference);
    std::printf("reference: eyeball alone     %8.3f ms\n", reference);
    stopEngine();
    return 0;
}
