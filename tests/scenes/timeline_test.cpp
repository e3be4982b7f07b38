// The whole chain of scenes on a scripted clock, with the frame operations recorded instead of
// drawn.

#include "scenes/cils/cils.h"
#include "scenes/final/final.h"
#include "scenes/multi/multi.h"
#include "scenes/neurones/neurones.h"
#include "scenes/oeil/oeil.h"
#include "scenes/plans/plans.h"
#include "scenes/smile/smile.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kChain = {
    "NebMainLoop",   "NebRelease",      "NeurInitialise", "NeuroMainLoop",  "NeuroRelease",
    "PlansMainLoop", "PlansRelease",    "OeilMainLoop",   "OeilRelease",    "CilsMainLoop",
    "CilsRelease",   "GhostMainLoop",   "GhostRelease",   "CoupleMainLoop", "CoupleMainLoop",
    "CoupleRelease", "MultiInitialise", "MultiMainLoop",  "MultiRelease",   "SmileInitialise",
    "SmileMainLoop", "SmileRelease",    "FinalMainLoop"};

TEST(Timeline, PlaysTheWholeChainAndEndsOnTime) {
    Show show;
    constexpr double kFps = 30.0;
    show.play(kFps);
    EXPECT_FALSE(showRunning);
    EXPECT_EQ(mainChain(), kChain);

    const double last = taskRuns().back().showTime;
    EXPECT_GE(last, kShowSeconds);
    EXPECT_LT(last, kShowSeconds + 1.0 / kFps);

    struct When {
        const char* task;
        double time;
    };
    const When starts[] = {
        {"NebRelease", kNebuleuseEnd},    {"NeuroRelease", kNeuronesEnd},
        {"PlansInitialise", kPlansSetUp}, {"PlansRelease", kPlansEnd},
        {"oeilInitialise", kOeilSetUp},   {"OeilRelease", kOeilEnd},
        {"CilsMainLoop", kCilsResume},    {"CilsRelease", kCilsEnd},
        {"GhostInitialise", kGhostSetUp}, {"GhostRelease", kGhostEnd},
        {"CoupleRelease", kCoupleEnd},    {"MultiRelease", kMultiEnd},
        {"FinalInitialise", kFinalSetUp}, {"SmileRelease", kSmileEnd},
    };
    for (const When& when : starts) {
        const double t = firstRun(when.task);
        EXPECT_GE(t, when.time) << when.task;
        EXPECT_LT(t, when.time + 1.0 / kFps) << when.task;
    }
}

// What a script reads: one line a scene in the order of the show, its name, start and end; the
// scenes of the main list follow one another from 0 to the show's end, Multi's parts share its
// time.
TEST(Timeline, TheProgramListsTheScenesForScripts) {
    FILE* pipe = popen("'" ZUMARO_PROGRAM "' --scenes", "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        text += buffer;
    EXPECT_EQ(pclose(pipe), 0);

    std::istringstream lines(text);
    std::vector<std::string> names;
    std::string name;
    double start = 0.0, end = 0.0, mainEnd = 0.0;
    while (lines >> name >> start >> end) {
        names.push_back(name);
        EXPECT_LT(start, end) << name;
        const bool inMulti = name == "Lettres" || name == "Etoile" || name == "Colonne";
        EXPECT_DOUBLE_EQ(start, inMulti ? kMultiStart : mainEnd) << name;
        if (inMulti) {
            EXPECT_DOUBLE_EQ(end, kMultiEnd) << name;
        } else {
            mainEnd = end;
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Nebuleuse", "Neurones", "Plans", "Oeil", "Cils",
                                               "Ghost", "Couple", "Multi", "Lettres", "Etoile",
                                               "Colonne", "Smile", "Final"}));
    EXPECT_DOUBLE_EQ(mainEnd, kShowSeconds);
}

TEST(Timeline, CrossOverDrawsTheIncomingSceneInsideTheOldFrame) {
    Show show;
    show.play(30.0, 54.3);
    taskRuns().clear();
    // Plans owns the frame; Oeil does not yet exist (nor Plans' reverse-angle pass, which
    // clears depth too, between 54.46 and 67.16)
    EXPECT_EQ(show.pass(), "CP");
    show.play(30.0, 67.94);
    show.advanceTo(68.0);
    taskRuns().clear();
    // the cue sets Oeil up in Plans' private list; Oeil is drawn inside Plans' frame and
    // clears only depth for Plans on top
    EXPECT_EQ(show.pass(), "CdP");
    std::vector<std::string> names;
    for (const TaskRun& run : taskRuns())
        names.push_back(run.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PlansMainLoop", "oeilInitialise", "OeilMainLoop"}));
    EXPECT_FALSE(taskRuns()[2].inMainList);
    EXPECT_FALSE(oeilState().ownsFrame);

    // the hand-over pass presents Plans' last frame and Oeil's first frame of its own
    show.advanceTo(72.77);
    EXPECT_EQ(show.pass(), "CdPCP");
    EXPECT_TRUE(oeilState().ownsFrame);
    EXPECT_EQ(show.mainTasks.head()->name, "OeilMainLoop");
}

TEST(Timeline, CilsWaitsPausedInsideOeilUntilItsResumeCue) {
    Show show;
    show.play(30.0, 84.0);
    EXPECT_TRUE(cilsState().setUp);
    EXPECT_LT(firstRun("CilsMainLoop"), 0.0);
    show.play(30.0, 85.4);
    EXPECT_GE(firstRun("CilsMainLoop"), kCilsResume);
}

TEST(Timeline, MultiPlaysExactlyOneSubSceneAtATime) {
    Show show;
    show.play(30.0, 139.0);
    taskRuns().clear();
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
    for (const TaskRun& run : taskRuns()) {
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
        for (SceneState* state : {&neuronesState(), &plansState(), &oeilState(), &cilsState(),
                                  &smileState(), &finalState()}) {
            EXPECT_FALSE(state->setUp) << escape;
            EXPECT_EQ(state->privateTasks, nullptr) << escape;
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
