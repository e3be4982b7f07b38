// The processor side of Multi, frame by frame over its whole time at 30 frames per second on a 1024
// x 768 screen: the letters' eight drawings, picture strips and film grain, the star's ripple and
// echoes with the greetings, the twisted column, with an OpenGL table that does nothing. Prints the
// best of several rounds in ms per frame, and the ratio against a reference measured in the same
// run: the column alone, twisted and drawn once per frame (one 3D frame of the scene, without its
// effects).
#include "bench/scenes/scene_bench.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/random.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/colonne/colonne.h"
#include "scenes/colonne/column_twist.h"
#include "scenes/etoile/etoile.h"
#include "scenes/lettres/lettres.h"
#include "scenes/multi/multi.h"
#include "timing/show_times.h"

namespace {

using namespace scene_bench;

constexpr double kStart = kMultiStart;
constexpr double kLastFrame = kMultiEnd - kFrameSeconds; // the release starts the next scene

// ms per frame of the whole scene, loads and set-up excluded.
double sceneRound() {
    startShowAt(kStart);
    createFilmNoiseOverlay();
    createPictureOverlay();
    lettresLoad();
    colonneLoad();
    etoileLoad();
    TaskList tasks;
    multiSetUp(&tasks, 0);
    const double ms = playFrames(tasks, kLastFrame);
    multiRelease(nullptr, 0);
    releasePictureOverlay();
    releaseFilmNoiseOverlay();
    endShow();
    return ms;
}

// ms per frame of the column alone.
double referenceRound() {
    Scene column;
    loadRequiredScene(column, "Datas\\meshes\\Colonne\\coldem.u3d");
    column.objects->options = kOptionNearPlanePath;
    ColumnTwist twist(*column.objects);
    const int frames = static_cast<int>((kLastFrame - kStart) * kFps);
    const Stopwatch watch;
    for (int f = 0; f < frames; ++f) {
        twist.update(static_cast<float>(f) / kFps);
        column.update(1.0f);
    }
    return watch.ms() / frames;
}

} // namespace

int main() {
    return scene_bench::run("multi frame (CPU side)", "reference: the column alone", sceneRound,
                            referenceRound);
}
