// The processor side of the end of the show, frame by frame from Smile's set-up to the last
// frame before the show's end at 30 frames per second on a 1024 x 768 screen: the morphing
// face with Final over it, then Final alone (balls and their light shafts, the outlined title
// and its sparks, the film grain, the address, the end scroll, the black), with an OpenGL table
// that does nothing. Prints the best of several rounds in ms per frame, and the ratio against a
// reference measured in the same run: advancing and drawing Smile's morphing face alone for the
// same number of frames (one 3D scene, the least any frame of the window draws).
#include "bench/scenes/scene_bench.h"
#include "data/texture.h"
#include "effects/film_noise.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "scenes/final/final.h"
#include "scenes/smile/smile.h"
#include "scenes/timeline.h"
#include "timing/show_times.h"

namespace {

using namespace scene_bench;

constexpr double kStart = kSmileStart;
constexpr double kEnd = kShowSeconds - kFrameSeconds; // the last frame before the show ends

// ms per frame of the whole window; the first frame, which sets Final up, is left out.
double sceneRound() {
    startShowAt(kStart);
    createFilmNoiseOverlay(); // made by the show before its first scene
    TaskList tasks;
    finalLoad();
    smileLoad();
    tasks.add(showScene(ShowScene::Smile).setUpTask, smileSetUp);
    tasks.run();
    advanceOneFrame();
    const double ms = playFrames(tasks, kEnd);
    smileRelease(nullptr, 0);
    finalRelease(nullptr, 0);
    releaseFilmNoiseOverlay();
    endShow();
    return ms;
}

// ms per frame of the face alone, as many frames.
double referenceRound() {
    startShowAt(kStart);
    smileLoad();
    Scene& face = *smileScene();
    face.loadMaterials("Datas\\meshes\\Smile\\smile.txm",
                       TextureFlags::Linear | TextureFlags::MipmapLinear);
    const int frames = static_cast<int>((kEnd - kStart) * kFps);
    const Stopwatch watch;
    for (int f = 0; f < frames; ++f)
        face.update(kAnimationFramesPerSecond / kFps);
    const double ms = watch.ms();
    smileRelease(nullptr, 0);
    endShow();
    return ms / frames;
}

} // namespace

int main() {
    return scene_bench::run("smile and final (CPU side)", "reference: the face alone", sceneRound,
                            referenceRound);
}
