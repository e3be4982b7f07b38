// The whole chain of scenes on a scripted clock, with the frame operations recorded instead of
// drawn.

#include "app/frame.h"
#include "scenes/cils.h"
#include "scenes/final.h"
#include "scenes/multi.h"
#include "scenes/nebuleuse.h"
#include "scenes/neurones.h"
#include "scenes/oeil.h"
#include "scenes/plans.h"
#include "scenes/smile.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/task_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::string g_frameOps;

} // namespace

void clearFrame() {
    g_frameOps += 'C';
}
void clearDepth() {
    g_frameOps += 'd';
}
void presentFrame() {
    g_frameOps += 'P';
}

namespace {

constexpr uint64_t kTicksPerSecond = 1000000;
uint64_t g_ticks = 0;
uint64_t scriptedFrequency() {
    return kTicksPerSecond;
}
uint64_t scriptedCount() {
    return g_ticks;
}

struct TaskRun {
    std::string name;
    TaskFunction function;
    bool inMainList;
    double showTime;
};

// Every task run is recorded by swapping each task's function for a trampoline that notes the
// name and calls the original; successors added during a pass are wrapped before they run.
std::vector<TaskRun> g_runs;
std::map<Task*, TaskFunction> g_originals;
TaskList* g_mainList = nullptr;
double g_passTime = 0.0;

void recordingTask(TaskList* list, int unused);

void wrapTasks(TaskList* list) {
    if (!list) return;
    for (Task* task = list->head(); task; task = task->next) {
        if (task->function == recordingTask) continue;
        g_originals[task] = task->function;
        task->function = recordingTask;
    }
}

SceneState* const kHosts[] = {&nebuleuseState(), &neuronesState(), &plansState(), &oeilState(),
                              &cilsState(),      &multiState(),    &smileState()};

void recordingTask(TaskList* list, int unused) {
    for (SceneState* host : kHosts)
        wrapTasks(host->privateTasks);
    Task* task = list->current();
    const TaskFunction original = g_originals.at(task);
    g_runs.push_back({task->name, original, list == g_mainList, g_passTime});
    original(list, unused);
    wrapTasks(list);
}

class Show {
  public:
    Show() {
        g_runs.clear();
        g_originals.clear();
        g_frameOps.clear();
        demoClock.setCounterSource({scriptedFrequency, scriptedCount});
        demoClock.init();
        cueScheduler = new CueScheduler;
        loadShowScenes();
        g_mainList = &main_;
        startFirstScene(&main_);
        showStartTime = demoClock.now();
        showRunning = true;
    }
    ~Show() {
        releaseShowScenes();
        delete cueScheduler;
        cueScheduler = nullptr;
        g_mainList = nullptr;
    }

    // One pass of the frame loop at the current show time; the frame operations it made.
    std::string pass() {
        g_frameOps.clear();
        g_passTime = showTime();
        cueScheduler->tick(g_passTime);
        wrapTasks(&main_);
        main_.run();
        return g_frameOps;
    }
    void advance(double seconds) {
        g_ticks += static_cast<uint64_t>(seconds * kTicksPerSecond + 0.5);
    }
    void advanceTo(double t) { advance(t - showTime()); }

    // Passes at `fps` until the show stops or `until`; slow frames jump from a time to another.
    void play(double fps, double until = 1e9, std::vector<std::pair<double, double>> jumps = {}) {
        while (showRunning && showTime() < until) {
            pass();
            EXPECT_TRUE(main_.head() && main_.head() == main_.tail())
                << "the main list holds exactly one task after a pass, at " << showTime();
            advance(1.0 / fps);
            for (auto [from, to] : jumps) {
                if (showTime() >= from && showTime() < to) advanceTo(to);
            }
        }
    }

    TaskList main_;
};

// The tasks of the main list in order, a task that runs for many frames counted once.
std::vector<std::string> mainChain() {
    std::vector<std::string> chain;
    TaskFunction previous = nullptr;
    for (const TaskRun& run : g_runs) {
        if (!run.inMainList || run.function == previous) continue;
        chain.push_back(run.name);
        previous = run.function;
    }
    return chain;
}

const std::vector<std::string> kChain = {
    "NebMainLoop",   "NebRelease",      "NeurInitialise", "NeuroMainLoop",  "NeuroRelease",
    "PlansMainLoop", "PlansRelease",    "OeilMainLoop",   "OeilRelease",    "CilsMainLoop",
    "CilsRelease",   "GhostMainLoop",   "GhostRelease",   "CoupleMainLoop", "CoupleMainLoop",
    "CoupleRelease", "MultiInitialise", "MultiMainLoop",  "MultiRelease",   "SmileInitialise",
    "SmileMainLoop", "SmileRelease",    "FinalMainLoop"};

// Show time of the first run of a task (in the main list or in a private one).
double firstRun(const std::string& name) {
    for (const TaskRun& run : g_runs) {
        if (run.name == name) return run.showTime;
    }
    return -1.0;
}

TEST(Timeline, PlaysTheWholeChainAndEndsAt197_836) {
    Show show;
    constexpr double kFps = 30.0;
    show.play(kFps);
    EXPECT_FALSE(showRunning);
    EXPECT_EQ(mainChain(), kChain);

    const double last = g_runs.back().showTime;
    EXPECT_GE(last, 197.836);
    EXPECT_LT(last, 197.836 + 1.0 / kFps);

    struct When {
        const char* task;
        double time;
    };
    const When starts[] = {
        {"NebRelease", 30.59},        {"NeuroRelease", 53.59},   {"PlansInitialise", 52.69},
        {"PlansRelease", 72.76},      {"oeilInitialise", 67.95}, {"OeilRelease", 86.85},
        {"CilsMainLoop", 85.342},     {"CilsRelease", 96.16},    {"GhostInitialise", 93.31},
        {"GhostRelease", 111.54},     {"CoupleRelease", 138.98}, {"MultiRelease", 164.836},
        {"FinalInitialise", 164.836}, {"SmileRelease", 169.836},
    };
    for (const When& when : starts) {
        const double t = firstRun(when.task);
        EXPECT_GE(t, when.time) << when.task;
        EXPECT_LT(t, when.time + 1.0 / kFps) << when.task;
    }
}

TEST(Timeline, CrossOverDrawsTheIncomingSceneInsideTheOldFrame) {
    Show show;
    show.play(30.0, 60.0);
    g_runs.clear();
    // Plans owns the frame; Oeil does not yet exist
    EXPECT_EQ(show.pass(), "CP");
    show.advanceTo(68.0);
    g_runs.clear();
    // the cue sets Oeil up in Plans' private list; Oeil is drawn inside Plans' frame and
    // clears only depth for Plans on top
    EXPECT_EQ(show.pass(), "CdP");
    std::vector<std::string> names;
    for (const TaskRun& run : g_runs)
        names.push_back(run.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PlansMainLoop", "oeilInitialise", "OeilMainLoop"}));
    EXPECT_FALSE(g_runs[2].inMainList);
    EXPECT_FALSE(oeilState().ownsFrame);

    // the hand-over pass presents Plans' last frame and Oeil's first frame of its own
    show.advanceTo(72.77);
    EXPECT_EQ(show.pass(), "CdPCP");
    EXPECT_TRUE(oeilState().ownsFrame);
    EXPECT_EQ(show.main_.head()->name, "OeilMainLoop");
}

TEST(Timeline, CilsWaitsPausedInsideOeilUntilItsResumeCue) {
    Show show;
    show.play(30.0, 84.0);
    EXPECT_TRUE(cilsState().setUp);
    EXPECT_LT(firstRun("CilsMainLoop"), 0.0);
    show.play(30.0, 85.4);
    EXPECT_GE(firstRun("CilsMainLoop"), 85.342);
}

TEST(Timeline, MultiPlaysExactlyOneSubSceneAtATime) {
    Show show;
    show.play(30.0, 139.0);
    g_runs.clear();
    while (showTime() < 164.8) {
        show.pass();
        int playing = 0;
        for (Task* task = multiState().privateTasks->head(); task; task = task->next) {
            playing += task->paused ? 0 : 1;
        }
        EXPECT_EQ(playing, 1) << showTime();
        show.advance(1.0 / 30.0);
    }
    // Lettres first; each finished letter hands over to Colonne and Etoile in turn
    std::vector<std::string> order;
    for (const TaskRun& run : g_runs) {
        if (run.inMainList) continue;
        if (order.empty() || order.back() != run.name) order.push_back(run.name);
    }
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "LettresMainLoop");
    EXPECT_EQ(order[1], "ColonneMainLoop");
    EXPECT_EQ(order[2], "LettresMainLoop");
    EXPECT_EQ(order[3], "EtoileMainLoop");
}

TEST(Timeline, EscapeDuringACrossOverFreesBothScenes) {
    const double escapes[] = {53.0, 84.0, 95.0, 166.0};
    for (double escape : escapes) {
        {
            Show show;
            show.play(30.0, escape);
        } // the end-of-show releases run here
        for (SceneState* scene : {&neuronesState(), &plansState(), &oeilState(), &cilsState(),
                                  &smileState(), &finalState()}) {
            EXPECT_FALSE(scene->setUp) << escape;
            EXPECT_EQ(scene->privateTasks, nullptr) << escape;
        }
    }
}

TEST(Timeline, SlowFramesKeepTheChain) {
    struct Case {
        const char* what;
        double from, to;
    };
    const Case cases[] = {
        {"over a cross-over cue inside its window: late set-up", 52.0, 53.5},
        {"over the whole window of Plans' cue for Oeil: set up at the hand-over", 67.9, 73.0},
        {"over Oeil's transition cues and its end", 83.0, 87.0},
        {"over Cils' cue for Ghost and its window", 93.0, 96.5},
        {"over Nebuleuse's end", 25.0, 31.0},
        {"over Multi, Smile and Final's cross-over", 160.0, 170.0},
    };
    for (const Case& c : cases) {
        Show show;
        show.play(30.0, 1e9, {{c.from, c.to}});
        EXPECT_FALSE(showRunning) << c.what;
        EXPECT_EQ(mainChain(), kChain) << c.what;
    }
}

} // namespace
