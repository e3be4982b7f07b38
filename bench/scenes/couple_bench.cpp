// The processor side of Couple, frame by frame over its whole time at 30 frames per second on a
// 1024 x 768 screen: both views with their cuts, the petals, rain and drizzle, the texts, with an
// OpenGL table that does nothing. Prints the best of several rounds in ms per frame, and the ratio
// against a reference measured in the same run: placing all the petals' and drops' vertices alone,
// 13,200 vertices turned and moved per frame (a fixed amount of work of the scene's own kind; a
// frame of the scene places only one view's weather).
#include "bench/scenes/scene_bench.h"
#include "effects/petal_storm.h"
#include "effects/rain_curtain.h"
#include "engine/random.h"
#include "scenes/couple/couple.h"
#include "timing/show_times.h"

#include <vector>

namespace {

using namespace scene_bench;

constexpr double kStart = kCoupleStart;
constexpr double kEnd = kCoupleEnd - kFrameSeconds; // the last frame before the release

// ms per frame of the whole scene, load and set-up excluded.
double sceneRound() {
    startShowAt(kStart);
    TaskList tasks;
    coupleLoad();
    coupleSetUp(&tasks, 0);
    const double ms = playFrames(tasks, kEnd);
    coupleRelease(nullptr, 0);
    endShow();
    return ms;
}

// ms per frame of turning and moving the weather's vertices.
double referenceRound() {
    struct Placed {
        Quat orientation;
        Vec3 position;
        Vec3 shape[kPetalVertices];
    };
    std::vector<Placed> petals(kPetalCount);
    for (size_t i = 0; i < petals.size(); ++i) {
        petals[i].orientation = quaternionFromAxisAngle({1, 0.5f, 0.25f}, 0.001f * i);
        petals[i].position = {float(i), 0, 0};
        for (int k = 0; k < kPetalVertices; ++k)
            petals[i].shape[k] = {float(k), float(k) * 2, 0};
    }
    std::vector<Vec3> heads(kRainDropCount, Vec3{0, 200, 0});
    std::vector<Vec3> out(kPetalCount * kPetalVertices + kRainDropCount * kRainDropVertices);
    const Vec3 fall = normalise({0.2f, -1, 0.1f});
    const Vec3 across[4] = {{0, 0, -2.5f}, {0, 0, 2.5f}, {-2.5f, 0, 0}, {2.5f, 0, 0}};
    const int frames = static_cast<int>((kEnd - kStart) * kFps);
    const Stopwatch watch;
    for (int f = 0; f < frames; ++f) {
        Vec3* v = out.data();
        for (const Placed& p : petals) {
            Matrix m;
            quaternionToRows(m, p.orientation);
            m.t = p.position;
            for (const Vec3& s : p.shape)
                *v++ = transformPoint(m, s);
        }
        for (Vec3& head : heads) {
            head = head + fall * 0.5f;
            const Vec3 tail = head - fall * 100.0f;
            for (const Vec3& a : across)
                *v++ = tail + a;
            for (const Vec3& a : across)
                *v++ = head + a;
        }
    }
    const double ms = watch.ms();
    if (out[7].x == 0.125f) std::puts(""); // keeps the work
    return ms / frames;
}

} // namespace

int main() {
    return scene_bench::run("couple frame (CPU side)", "reference: weather vertices", sceneRound,
                            referenceRound);
}
