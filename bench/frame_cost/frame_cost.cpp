// What each scene's frames cost through the real GL driver, rasterising included: the show in
// a 1024 x 768 window on a clock that advances one frame step per presented frame (so every
// run draws the same frames, however slow the machine), every frame finished by the driver
// before the next starts. Frame times are measured from one present to the next, after the
// driver's finish, and given to the scene whose main loop presented.
//
// The reference, drawn in the same context: a cleared frame with one full-screen textured quad
// blended over it through the engine's own batch, finished. One reference frame follows every
// kReferenceEvery frames of the show, inside the scene that is playing, so each scene's ratio
// is taken against the machine as it was during that scene. Each scene prints its mean and
// 99th percentile frame time in ms and both as ratios to its reference frames' mean, which
// hold on a busy machine where the ms do not. The reference uses only what every revision of
// the show has, so the bench builds on an older one to compare.
//
//   frame_cost [--fps N] [--until SECONDS]     (run from the build directory: Zumaro.zob)
//
// Under SDL_VIDEODRIVER=offscreen with Mesa's llvmpipe this is the software rasteriser; set
// LP_NUM_THREADS to choose its threads.
#include "app/demo_app.h"
#include "app/run_show.h"
#include "data/texture.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"
#include "platform/counter.h"
#include "platform/frame.h"
#include "platform/gl_table.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/task_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kDefaultFps = 30;
constexpr int64_t kReferenceEvery = 10;
constexpr int kReferenceTextureSize = 256;
constexpr double kPercentile = 0.99;
constexpr double kMilliseconds = 1000.0;
constexpr float kReferenceAlpha = 0.5f;
constexpr const char* kNoScene = "(no scene)";

// A grey checker texture, so the sampler reads texels that differ, uploaded in the show's
// context; and the layer's material and quad.
struct Reference {
    Texture texture{TextureFlags::Alpha};
    Material material{"reference"};
    ScreenQuad* quad = nullptr;
};

struct Sample {
    const char* scene;
    double ms;
    bool reference; // a reference frame drawn while the scene played
};

struct Run {
    uint64_t fps = kDefaultFps;
    uint64_t presented = 0;
    double mark = 0.0;
    Reference* reference = nullptr; // kept to the process's end: the context goes first
    std::vector<Sample> frames;
};

Run g_run;

double nowMs() {
    return static_cast<double>(platform::counterNow()) * kMilliseconds /
           static_cast<double>(platform::counterFrequency());
}

uint64_t filmFrequency() { return g_run.fps; }
uint64_t filmCount() { return g_run.presented; }

Reference* makeReference() {
    Reference* r = new Reference;
    r->texture.allocate(kReferenceTextureSize, kReferenceTextureSize);
    for (int y = 0; y < kReferenceTextureSize; ++y) {
        for (int x = 0; x < kReferenceTextureSize; ++x) {
            uint8_t* t = &r->texture.pixels[(y * kReferenceTextureSize + x) * 4];
            const uint8_t level = ((x ^ y) & 8) ? 200 : 60;
            t[0] = t[1] = t[2] = level;
            t[3] = 255;
        }
    }
    r->texture.upload();
    r->material.setTexture1(&r->texture);
    r->material.blendMode = kBlendAlpha;
    r->material.colour = {1, 1, 1, kReferenceAlpha};
    r->quad = new ScreenQuad(&r->material, 0);
    return r;
}

// One reference frame: clear, the quad blended over the whole screen, finish; its ms.
double referenceFrame(Reference& r) {
    const double start = nowMs();
    clearFrame();
    Renderer& renderer = ::renderer();
    renderer.beginMaterial(r.material, 0, 0);
    renderer.drawQuad(*r.quad);
    renderer.endBatch();
    gl().finish();
    return nowMs() - start;
}

// The scene of the main loop presenting this frame.
const char* presentingScene() {
    const Task* task = TaskList::running();
    const char* scene = task ? sceneOfMainLoop(task->name.c_str()) : nullptr;
    return scene ? scene : kNoScene;
}

// After the driver finished the frame: its time goes to its scene, and every kReferenceEvery
// frames a reference frame is drawn and timed for the scene too.
void framePresented() {
    const char* scene = presentingScene();
    if (g_run.presented > 0) g_run.frames.push_back({scene, nowMs() - g_run.mark, false});
    if (g_run.presented % kReferenceEvery == 0) {
        if (!g_run.reference) g_run.reference = makeReference();
        g_run.frames.push_back({scene, referenceFrame(*g_run.reference), true});
    }
    ++g_run.presented;
    g_run.mark = nowMs();
}

double mean(const std::vector<double>& values) {
    double total = 0.0;
    for (double v : values)
        total += v;
    return total / static_cast<double>(values.size());
}

double percentile(std::vector<double> values) {
    const size_t at = static_cast<size_t>(static_cast<double>(values.size() - 1) * kPercentile);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

// The frame times of one scene (of all with null), the reference frames' or the show's.
std::vector<double> timesOf(const char* scene, bool reference) {
    std::vector<double> ms;
    for (const Sample& s : g_run.frames) {
        if ((!scene || s.scene == scene) && s.reference == reference) ms.push_back(s.ms);
    }
    return ms;
}

void printLine(const char* name, const char* scene) {
    const std::vector<double> ms = timesOf(scene, false);
    const std::vector<double> reference = timesOf(scene, true);
    if (ms.empty() || reference.empty()) return;
    const double m = mean(ms);
    const double p = percentile(ms);
    const double r = mean(reference);
    std::printf("%-12s %7zu %9.2f %9.2f %9.2f %9.2f %9.2f\n", name, ms.size(), m, p, r, m / r,
                p / r);
}

// One line a scene in order of first appearance, then the whole run.
void report() {
    std::printf("reference: a cleared frame and one full-screen textured blended quad, one "
                "every %d frames\n",
                kReferenceEvery);
    std::printf("%-12s %7s %9s %9s %9s %9s %9s\n", "scene", "frames", "mean ms", "p99 ms", "ref ms",
                "mean/ref", "p99/ref");
    std::vector<const char*> order;
    for (const Sample& s : g_run.frames) {
        if (std::find(order.begin(), order.end(), s.scene) == order.end()) order.push_back(s.scene);
    }
    for (const char* scene : order)
        printLine(scene, scene);
    printLine("total", nullptr);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = {
        "zumaro",   "--no-launcher", "--windowed",
        "--silent", "--size",        std::to_string(kWidth) + "x" + std::to_string(kHeight)};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc) {
            g_run.fps = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--until") == 0 && i + 1 < argc) {
            args.push_back("--until");
            args.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: frame_cost [--fps N] [--until SECONDS]\n");
            return EXIT_FAILURE;
        }
    }
    if (g_run.fps == 0) g_run.fps = kDefaultFps;
    demoClock.setCounterSource({filmFrequency, filmCount});
    setPresentHook(framePresented);
    std::vector<const char*> argPointers;
    for (const std::string& a : args)
        argPointers.push_back(a.c_str());
    const int status = runDemoApp(static_cast<int>(argPointers.size()), argPointers.data());
    report();
    return status;
}
