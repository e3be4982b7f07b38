// The processor side of Plans and Oeil, frame by frame from Plans' set-up to Oeil's end at 30
// frames per second on a 1024 x 768 screen (both 3D scenes and the clock,
// the drift, the reverse pass, credits with portraits, the golden lines, words, titles and the
// eye grid), with an OpenGL table that does nothing. Prints the best of several rounds in ms
// per frame for each scene's stretch, and the ratio against a reference measured in the same
// run: advancing and drawing Oeil's morphing eyeball alone (one 3D scene, the least any frame
// of the window draws).
#include "bench/scenes/scene_bench.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "engine/scene.h"
#include "scenes/cils/cils.h"
#include "scenes/oeil/oeil.h"
#include "scenes/plans/plans.h"
#include "scenes/timeline.h"
#include "timing/show_times.h"

namespace {

using namespace scene_bench;

constexpr double kPlansStart = kPlansSetUp, kOeilOwns = kPlansEnd;

struct Stretch {
    double ms = 0;
    int frames = 0;
    double perFrame() const { return ms / frames; }
};

// ms per frame of Plans (with Oeil inside from its set-up) and of Oeil on its own; the frames in
// which a set-up loads pictures are left out.
void windowRound(Stretch& plans, Stretch& oeil) {
    startShowAt(kPlansStart);
    setShowPortraits(true);
    cilsLoad();
    oeilLoad();
    plansLoad();
    TaskList tasks;
    tasks.add(showScene(ShowScene::Plans).setUpTask, plansSetUp);
    plans = oeil = Stretch{};
    while (showTime() < kOeilEnd) {
        const bool inPlans = showTime() < kOeilOwns;
        const size_t pictures = textureCache().size();
        const Stopwatch watch;
        cueScheduler->tick(showTime());
        tasks.run();
        const double ms = watch.ms();
        advanceOneFrame();
        if (textureCache().size() != pictures) continue; // a set-up loaded pictures
        Stretch& s = inPlans ? plans : oeil;
        s.ms += ms;
        ++s.frames;
    }
    plansRelease(nullptr, 0);
    oeilRelease(nullptr, 0);
    cilsRelease(nullptr, 0);
    endShow();
}

// ms per frame of the eyeball alone.
double referenceRound() {
    Scene eye;
    eye.loadScene("Datas\\meshes\\Oeil\\morph.u3d");
    eye.loadMaterials("Datas\\meshes\\Oeil\\morph.txm",
                      TextureFlags::Linear | TextureFlags::MipmapLinear);
    eye.setEnvironmentMapAll(2);
    const int frames = static_cast<int>((kOeilEnd - kPlansStart) * kFps);
    const Stopwatch watch;
    for (int f = 0; f < frames; ++f)
        eye.update(1.0f);
    return watch.ms() / frames;
}

} // namespace

int main() {
    if (!openBench()) return 1;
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
