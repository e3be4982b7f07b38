/*
 * Runs the show frame by frame on a hand-moved clock and records what happens, and also reads back
 * frames captured by the real program. Show sets up the engine, clock, cues and scenes; each pass
 * fires the due cues, wraps the tasks in a recording trampoline and runs the main list. The log,
 * the clock count and the saved task functions are globals of this file, so one Show at a time can
 * use them. CapturedShow works apart from these, through a child process and PNG files.
 */
#include "tests/scenes/show_fixture.h"

#include "data/archive_manager.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/gl_table.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace {

std::string g_frameOps;

// The frame operations as they reach GL: a clear of colour and depth C, of depth alone d, the
// picture shown P; everything else goes nowhere.
const GlTable& frameRecordingTable() {
    static const GlTable table = [] {
        GlTable t = nullGlTable();
        t.clear = [](GLbitfield mask) { g_frameOps += (mask & GL_COLOR_BUFFER_BIT) ? 'C' : 'd'; };
        t.swapWindow = [] { g_frameOps += 'P'; };
        return t;
    }();
    return table;
}

constexpr uint64_t kTicksPerSecond = 1000000;
// Only Show::advance moves this and nothing sets it back, so a later Show in the same process
// starts from the count the earlier one left.
uint64_t g_ticks = 0;
uint64_t scriptedFrequency() { return kTicksPerSecond; }
uint64_t scriptedCount() { return g_ticks; }

// Every task run is recorded by swapping each task's function for a trampoline that notes the
// name and calls the original; successors added during a pass are wrapped before they run.
std::vector<TaskRun> g_runs;
// Keyed by address: if a new task reuses a freed one's address, wrapTasks overwrites the stale
// entry, as the new task does not yet carry the trampoline.
std::map<Task*, TaskFunction> g_originals;
TaskList* g_mainList = nullptr;
double g_passTime = 0.0;

void recordingTask(TaskList* list, int unused);

void wrapTasks(TaskList* list) {
    if (!list) return;
    for (Task* task = list->head(); task; task = task->next) {
        // Wrapping twice would save the trampoline as its own original, and the task would then
        // call itself without end.
        if (task->function == recordingTask) continue;
        g_originals[task] = task->function;
        task->function = recordingTask;
    }
}

void recordingTask(TaskList* list, int unused) {
    for (const ShowSceneRow& row : kShowScenes)
        wrapTasks(row.state().privateTasks);
    Task* task = list->current();
    const TaskFunction original = g_originals.at(task);
    // Noted before the call, so a scene's main loop comes ahead of the private tasks it runs
    // inside itself.
    g_runs.push_back({task->name, original, list == g_mainList, g_passTime});
    original(list, unused);
    wrapTasks(list);
}

} // namespace

std::vector<TaskRun>& taskRuns() { return g_runs; }
const std::string& frameOps() { return g_frameOps; }

Show::Show() {
    g_runs.clear();
    g_originals.clear();
    g_frameOps.clear();
    seedShowRand(1);
    startEngine(640, 480);
    useGlTable(frameRecordingTable());
    EXPECT_TRUE(archiveManager()->openArchive(ZUMARO_ARCHIVE)) << ZUMARO_ARCHIVE;
    demoClock.setCounterSource({scriptedFrequency, scriptedCount});
    demoClock.init();
    cueScheduler = new CueScheduler;
    loadShowScenes();
    createFilmNoiseOverlay();
    createPictureOverlay();
    g_mainList = &mainTasks;
    startFirstScene(&mainTasks);
    showStartTime = demoClock.now();
    showRunning = true;
}

Show::~Show() {
    releasePictureOverlay();
    releaseFilmNoiseOverlay();
    releaseShowScenes();
    delete cueScheduler;
    cueScheduler = nullptr;
    g_mainList = nullptr;
    stopEngine();
}

std::string Show::pass() {
    g_frameOps.clear();
    g_passTime = showTime();
    cueScheduler->tick(g_passTime);
    // Comes after the cues and before the run, so tasks a cue has just added to the main list are
    // recorded from their first run.
    wrapTasks(&mainTasks);
    mainTasks.run();
    return g_frameOps;
}

void Show::advance(double seconds) {
    // Rounds to the nearest tick: 1/30 s gives 33333. The time must not be negative, since the
    // count is unsigned.
    g_ticks += static_cast<uint64_t>(seconds * kTicksPerSecond + 0.5);
}

void Show::advanceTo(double t) { advance(t - showTime()); }

void Show::play(double fps, double until, std::vector<std::pair<double, double>> jumps) {
    while (showRunning && showTime() < until) {
        pass();
        EXPECT_TRUE(mainTasks.head() && mainTasks.head() == mainTasks.tail())
            << "the main list holds exactly one task after a pass, at " << showTime();
        advance(1.0 / fps);
        // Tested after the normal step, in list order, so a jump that lands inside a later entry's
        // range is carried on by that one.
        for (auto [from, to] : jumps) {
            if (showTime() >= from && showTime() < to) advanceTo(to);
        }
    }
}

double firstRun(const std::string& name) {
    for (const TaskRun& run : g_runs) {
        if (run.name == name) return run.showTime;
    }
    return -1.0;
}

std::vector<std::string> mainChain() {
    std::vector<std::string> chain;
    TaskFunction previous = nullptr;
    for (const TaskRun& run : g_runs) {
        // Compares functions, not names: two successive tasks both named CoupleMainLoop count
        // twice if their functions differ. Private runs are skipped without touching `previous`,
        // so they don't split a main loop's entry.
        if (!run.inMainList || run.function == previous) continue;
        chain.push_back(run.name);
        previous = run.function;
    }
    return chain;
}

CapturedShow::CapturedShow(const std::string& name, int fps, double start, double until)
    // the process number keeps suites run side by side (other checkouts too) apart
    : dir_(std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()))),
      fps_(fps) {
    std::filesystem::remove_all(dir_);
    const std::string command =
        "cd '" + std::filesystem::path(ZUMARO_ARCHIVE).parent_path().string() +
        "' && '" ZUMARO_PROGRAM "' --size 640x480 --silent --capture '" + dir_.string() +
        "' --fps " + std::to_string(fps) + " --start " + std::to_string(start) + " --until " +
        std::to_string(until) + " > /dev/null";
    ran_ = std::system(command.c_str()) == 0;
}

CapturedShow::~CapturedShow() { std::filesystem::remove_all(dir_); }

CapturedFrame CapturedShow::frame(double seconds) const {
    char name[32];
    // Numbers count from show time 0, not from the capture's start: 169.5 s at 2 fps is
    // frame_000339.png.
    std::snprintf(name, sizeof name, "frame_%06d.png", static_cast<int>(seconds * fps_ + 0.5));
    const std::string path = (dir_ / name).string();
    CapturedFrame frame;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return frame;
    image.format = PNG_FORMAT_RGB;
    // The size macro depends on the format, which must be set first.
    frame.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, frame.rgb.data(), 0, nullptr)) {
        frame.rgb.clear();
        return frame;
    }
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    return frame;
}

double CapturedShow::meanBrightness(double seconds, std::vector<uint8_t>& rgb) const {
    const CapturedFrame shown = frame(seconds);
    rgb = shown.rgb;
    return shown.rgb.empty() ? -1 : shown.mean();
}

double CapturedFrame::mean(double left, double right, double top, double bottom,
                           int channel) const {
    // Edges truncate to whole pixels, so parts sharing a border neither overlap nor leave a gap:
    // at width 640, 0.5 ends one half and starts the other at 320. A part without pixels gives 0.
    const int x0 = static_cast<int>(left * width), x1 = static_cast<int>(right * width);
    const int y0 = static_cast<int>(top * height), y1 = static_cast<int>(bottom * height);
    double sum = 0;
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) {
                if (channel >= 0 && c != channel) continue;
                sum += rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
                ++count;
            }
    return count ? sum / static_cast<double>(count) : 0.0;
}
