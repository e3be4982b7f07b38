/*
 * Times the show's frames and prints them as a table. startFrameStats resets the shared g_stats
 * and sets the first marks; after that frameFinished turns the clock differences since the marks
 * into a sample, and frameBegins sets new marks, so what runs between those two calls is left out
 * of the times. printFrameStats gathers the samples scene by scene, then once more for all of
 * them. Until startFrameStats has run, the other three calls return at once.
 */
#include "app/frame_stats.h"

#include "platform/counter.h"
#include "timing/task_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kNoScene = "(no scene)";
constexpr size_t kReservedFrames = 1 << 15; // a whole show at 150 fps without growing
constexpr double kLowShare = 0.01;          // the slowest 1 % of the frames
constexpr double kMilliseconds = 1000.0;

struct FrameSample {
    // Index into Stats::scenes, which keeps a sample small and lets collect compare numbers.
    uint16_t scene;
    float seconds;    // frame time
    float cpuSeconds; // the show thread's processor time for the frame's work
};

struct Stats {
    bool on = false;
    bool processorOnly = false;
    SceneOfTask sceneOf = nullptr;
    std::vector<const char*> scenes;
    std::vector<FrameSample> frames;
    double wallMark = 0.0;
    double cpuMark = 0.0;
};

Stats g_stats;

double wallSeconds() {
    return static_cast<double>(platform::counterNow()) /
           static_cast<double>(platform::counterFrequency());
}

// Compares pointers, not text: a scene must come with the same pointer at each frame, or it gets a
// second line in the table. A new name goes to the end, which gives the order of first appearance.
uint16_t sceneIndex(const char* name) {
    for (size_t i = 0; i < g_stats.scenes.size(); ++i) {
        if (g_stats.scenes[i] == name) return static_cast<uint16_t>(i);
    }
    g_stats.scenes.push_back(name);
    return static_cast<uint16_t>(g_stats.scenes.size() - 1);
}

// The scene of the task that is presenting, whatever list it runs in.
const char* presentingScene() {
    const Task* task = TaskList::running();
    const char* scene = task ? g_stats.sceneOf(task->name.c_str()) : nullptr;
    return scene ? scene : kNoScene;
}

// Frames, mean fps, 1 % low fps, worst frame time and mean processor time of some frames.
void printLine(std::FILE* out, const char* name, std::vector<float>& seconds, double cpuTotal) {
    double total = 0.0;
    for (float s : seconds)
        total += s;
    const size_t count = seconds.size();
    // Index of the fastest frame among the slowest 1 %: with 150 frames, 148.5 is cut to 148, the
    // second slowest. For one frame it is 0, so the index stays inside any list that isn't empty.
    const size_t low = static_cast<size_t>(static_cast<double>(count) * (1.0 - kLowShare));
    // Puts only that one element in its sorted place, cheaper than a full sort. It shuffles
    // `seconds`, which is why collect refills the list for each line.
    std::nth_element(seconds.begin(), seconds.begin() + low, seconds.end());
    const double lowSeconds = seconds[low];
    const double worst = *std::max_element(seconds.begin(), seconds.end());
    std::fprintf(out, "%-12s %7zu %9.2f %11.2f %9.2f %9.2f\n", name, count, count / total,
                 1.0 / lowSeconds, worst * kMilliseconds, cpuTotal / count * kMilliseconds);
}

constexpr int kAllScenes = -1;

// The frame times of one scene (of all with kAllScenes) into `seconds`; their processor time.
double collect(int scene, std::vector<float>& seconds) {
    seconds.clear();
    double cpu = 0.0;
    for (const FrameSample& frame : g_stats.frames) {
        if (scene != kAllScenes && frame.scene != scene) continue;
        seconds.push_back(frame.seconds);
        cpu += frame.cpuSeconds;
    }
    return cpu;
}

} // namespace

void startFrameStats(bool processorOnly, SceneOfTask sceneOf) {
    g_stats = Stats();
    g_stats.on = true;
    g_stats.processorOnly = processorOnly;
    g_stats.sceneOf = sceneOf;
    g_stats.frames.reserve(kReservedFrames);
    // Needs `on` already set, or it would return without setting the marks the first frame is
    // measured from.
    frameBegins();
}

void frameFinished() {
    if (!g_stats.on) return;
    const double cpu = platform::threadProcessorSeconds() - g_stats.cpuMark;
    // With processorOnly both columns come from the same difference, and the wall clock isn't
    // read.
    const double wall = g_stats.processorOnly ? cpu : wallSeconds() - g_stats.wallMark;
    g_stats.frames.push_back(
        {sceneIndex(presentingScene()), static_cast<float>(wall), static_cast<float>(cpu)});
}

void frameBegins() {
    if (!g_stats.on) return;
    g_stats.wallMark = wallSeconds();
    g_stats.cpuMark = platform::threadProcessorSeconds();
}

void printFrameStats(std::FILE* out) {
    if (!g_stats.on || g_stats.frames.empty()) return;
    std::fprintf(out, "%-12s %7s %9s %11s %9s %9s\n", "scene", "frames", "mean fps", "1% low fps",
                 "worst ms", "cpu ms");
    std::vector<float> seconds;
    seconds.reserve(g_stats.frames.size());
    for (int scene = 0; scene < static_cast<int>(g_stats.scenes.size()); ++scene) {
        // Never comes back empty: a scene enters the list only along with a sample of its own, so
        // printLine has a frame to work on.
        const double cpu = collect(scene, seconds);
        printLine(out, g_stats.scenes[scene], seconds, cpu);
    }
    const double cpu = collect(kAllScenes, seconds);
    printLine(out, "total", seconds, cpu);
    std::fprintf(out, "(%s)\n",
                 g_stats.processorOnly ? "capture: frame times are the processor side only"
                                       : "frame times from present to present");
}
