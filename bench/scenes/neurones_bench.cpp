// The processor side of Neurones, frame by frame over its whole time at 30 frames per second on a
// 1024 x 768 screen: the network, 80 spark trails and their heads, the lens flare's nine segment
// tests, the text columns, words, captions and 400 picture strips, with an OpenGL table that does
// nothing. Prints the best of several rounds in ms per frame, and the ratio against a reference
// measured in the same run: the network alone advanced and drawn over the same frames (the least
// any frame of the scene must do).
#include "bench/scenes/scene_bench.h"
#include "data/texture.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "scenes/neurones/neurones.h"
#include "scenes/plans/plans.h"
#include "timing/show_times.h"

namespace {

using namespace scene_bench;

constexpr double kStart = kNeuronesStart, kEnd = kNeuronesEnd;

// ms per frame of the whole scene, load and set-up excluded; show time starts at the set-up.
double sceneRound() {
    startShowAt(kStart);
    createFilmNoiseOverlay();
    createPictureOverlay();
    plansLoad();
    neuronesLoad();
    TaskList tasks;
    neuronesSetUp(&tasks, 0);
    const double ms = playFrames(tasks, kEnd);
    neuronesRelease(nullptr, 0);
    plansRelease(nullptr, 0);
    releasePictureOverlay();
    releaseFilmNoiseOverlay();
    endShow();
    return ms;
}

// ms per frame of the network alone.
double referenceRound() {
    Scene network;
    network.loadScene("Datas\\meshes\\neurones\\Neur_dem.u3d");
    network.buildRayTreesAll();
    network.bakeStaticLightingAll();
    network.loadMaterials("Datas\\meshes\\neurones\\neuro.txm",
                          TextureFlags::Linear | TextureFlags::MipmapLinear);
    const int frames = static_cast<int>((kEnd - kStart) * kFps);
    const Stopwatch watch;
    for (int f = 0; f < frames; ++f)
        network.update(kAnimationFramesPerSecond / kFps);
    return watch.ms() / frames;
}

} // namespace

int main() {
    return scene_bench::run("neurones frame (CPU side)", "reference: the network alone", sceneRound,
                            referenceRound);
}
