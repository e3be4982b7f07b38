// What each scene's frames cost through the real GL driver, rasterising included: the show in
// a 1024 x 768 window on a clock that advances one frame step per presented frame (so every
// run draws the same frames, however slow the machine), every frame finished by the driver
// before the next starts. Frame times are measured from one present to the next, after the
// driver's finish, and given to the scene whose main loop presented.
//
// The reference, drawn in the same context before the show's first frame: a full-screen
// textured blended quad on a cleared frame, finished. Each scene prints its mean and 99th
// percentile frame time in ms and both as ratios to the reference's mean, which hold on a
// busy machine where the ms do not.
//
//   frame_cost [--fps N] [--until SECONDS]     (run from the build directory: Zumaro.zob)
//
// Under SDL_VIDEODRIVER=offscreen with Mesa's llvmpipe this is the software rasteriser; set
// LP_NUM_THREADS to choose its threads.
#include "app/demo_app.h"
#include "app/run_show.h"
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
constexpr int kReferenceFrames = 120;
constexpr int kReferenceTextureSize = 256;
constexpr double kPercentile = 0.99;
constexpr double kMilliseconds = 1000.0;
constexpr float kReferenceAlpha = 0.5f;
constexpr const char* kNoScene = "(no scene)";

struct Sample {
    const char* scene;
    double ms;
};

struct Run {
    uint64_t fps = kDefaultFps;
    uint64_t presented = 0;
    double mark = 0.0;
    bool referenceDone = false;
    std::vector<double> reference;
    std::vector<Sample> frames;
};

Run g_run;

double nowMs() {
    return static_cast<double>(platform::counterNow()) * kMilliseconds /
           static_cast<double>(platform::counterFrequency());
}

uint64_t filmFrequency() { return g_run.fps; }
uint64_t filmCount() { return g_run.presented; }

// A grey checker texture, so the sampler reads texels that differ.
GLuint makeReferenceTexture(const GlTable& g) {
    std::vector<uint8_t> texels(kReferenceTextureSize * kReferenceTextureSize * 4);
    for (int y = 0; y < kReferenceTextureSize; ++y) {
        for (int x = 0; x < kReferenceTextureSize; ++x) {
            uint8_t* t = &texels[(y * kReferenceTextureSize + x) * 4];
            const uint8_t level = ((x ^ y) & 8) ? 200 : 60;
            t[0] = t[1] = t[2] = level;
            t[3] = 255;
        }
    }
    GLuint name = 0;
    g.genTextures(1, &name);
    g.bindTexture(GL_TEXTURE_2D, name);
    g.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kReferenceTextureSize, kReferenceTextureSize, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return name;
}

// The reference frames: clear, one full-screen textured quad blended over it, finish. The
// show's projection is in screen pixels with z = −1/depth; the quad lies at the near plane.
// GL is left as the show set it up.
void measureReference() {
    const GlTable& g = gl();
    g.activeTexture(GL_TEXTURE0_ARB);
    const GLuint texture = makeReferenceTexture(g);
    g.enable(GL_TEXTURE_2D);
    g.disable(GL_DEPTH_TEST);
    g.enable(GL_BLEND);
    g.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    constexpr float kNearZ = -0.5f;
    const float corners[4][3] = {
        {0, 0, kNearZ}, {kWidth, 0, kNearZ}, {kWidth, kHeight, kNearZ}, {0, kHeight, kNearZ}};
    const float uv[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    const float a = kReferenceAlpha;
    const float colours[4][4] = {{1, 1, 1, a}, {1, 1, 1, a}, {1, 1, 1, a}, {1, 1, 1, a}};
    g.enableClientState(GL_VERTEX_ARRAY);
    g.vertexPointer(3, GL_FLOAT, 0, corners);
    g.enableClientState(GL_COLOR_ARRAY);
    g.colorPointer(4, GL_FLOAT, 0, colours);
    g.clientActiveTexture(GL_TEXTURE1_ARB);
    g.disableClientState(GL_TEXTURE_COORD_ARRAY);
    g.clientActiveTexture(GL_TEXTURE0_ARB);
    g.enableClientState(GL_TEXTURE_COORD_ARRAY);
    g.texCoordPointer(2, GL_FLOAT, 0, uv);
    for (int frame = 0; frame < kReferenceFrames; ++frame) {
        const double start = nowMs();
        clearFrame();
        g.drawArrays(GL_TRIANGLE_FAN, 0, 4);
        g.finish();
        g_run.reference.push_back(nowMs() - start);
    }
    g.disable(GL_BLEND);
    g.enable(GL_DEPTH_TEST);
    g.disable(GL_TEXTURE_2D);
    g.deleteTextures(1, &texture);
    clearFrame();
}

// The scene of the main loop presenting this frame.
const char* presentingScene() {
    const Task* task = TaskList::running();
    const char* scene = task ? sceneOfMainLoop(task->name.c_str()) : nullptr;
    return scene ? scene : kNoScene;
}

// After the driver finished the frame: its time goes to its scene; the first present measures
// the reference first.
void framePresented() {
    if (!g_run.referenceDone) {
        g_run.referenceDone = true;
        measureReference();
    } else {
        g_run.frames.push_back({presentingScene(), nowMs() - g_run.mark});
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

void printLine(const char* name, const std::vector<double>& ms, double reference) {
    const double m = mean(ms);
    const double p = percentile(ms);
    std::printf("%-12s %7zu %9.2f %9.2f %9.2f %9.2f\n", name, ms.size(), m, p, m / reference,
                p / reference);
}

// One line a scene in order of first appearance, then the whole run.
void report() {
    if (g_run.reference.empty() || g_run.frames.empty()) return;
    const double reference = mean(g_run.reference);
    std::printf("reference: full-screen textured blended quad %.2f ms (p99 %.2f ms)\n", reference,
                percentile(g_run.reference));
    std::printf("%-12s %7s %9s %9s %9s %9s\n", "scene", "frames", "mean ms", "p99 ms", "mean/ref",
                "p99/ref");
    std::vector<const char*> order;
    for (const Sample& s : g_run.frames) {
        if (std::find(order.begin(), order.end(), s.scene) == order.end()) order.push_back(s.scene);
    }
    std::vector<double> ms;
    for (const char* scene : order) {
        ms.clear();
        for (const Sample& s : g_run.frames) {
            if (s.scene == scene) ms.push_back(s.ms);
        }
        printLine(scene, ms, reference);
    }
    ms.clear();
    for (const Sample& s : g_run.frames)
        ms.push_back(s.ms);
    printLine("total", ms, reference);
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
