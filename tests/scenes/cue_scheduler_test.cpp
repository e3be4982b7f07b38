/*
 * Drives a CueScheduler with hand-picked show times and checks which cues fire, on which tick and
 * in what order. The callback record appends each firing to the global g_fired, stamped with
 * g_tick, and play turns that log into pairs to compare with a Case. The log outlives a single
 * run, so it has to be cleared before each new one.
 */
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

struct Fired {
    int index;
    float late;
    int tick;
};

std::vector<Fired> g_fired;
int g_tick = 0;

void record(Cue*, float late, int index, int unused) {
    EXPECT_EQ(unused, 0);
    g_fired.push_back({index, late, g_tick});
}

struct CueSpec {
    int index;
    // Counted from the start of its list, not from the start of the show: 0.25 in a list starting
    // at 1.5 is due at 1.75.
    float time;
};

struct ListSpec {
    float start, end;
    std::vector<CueSpec> cues; // in order of addition
};

struct Case {
    const char* what;
    std::vector<ListSpec> lists; // in order of creation
    std::vector<double> ticks;
    std::vector<std::pair<int, int>> expected; // (index, tick) in firing order
};

std::vector<std::pair<int, int>> play(const Case& c) {
    g_fired.clear();
    CueScheduler scheduler;
    for (const ListSpec& spec : c.lists) {
        CueList* list = scheduler.createList("TestHC", spec.start, spec.end);
        for (const CueSpec& cue : spec.cues)
            scheduler.addCue(list, cue.index, cue.time, record);
    }
    std::vector<std::pair<int, int>> got;
    // The global itself is the loop counter, so record sees the number of the tick that is
    // running.
    for (g_tick = 0; g_tick < static_cast<int>(c.ticks.size()); ++g_tick) {
        scheduler.tick(c.ticks[g_tick]);
    }
    for (const Fired& f : g_fired)
        got.emplace_back(f.index, f.tick);
    return got;
}

TEST(CueScheduler, FiresEachCueOnceInTheSpecifiedOrder) {
    // Order of addition decides within a list, not time: cues added for 1, 3 and 2 s and all due
    // at 5.0 fire as 3, 2, 1. Between lists the earlier start goes first. A window from 1 to 2
    // with ticks at 0.9 and 2.01 is never entered, so its cues are lost.
    const std::vector<Case> cases = {
        {"a cue at 0 of a list starting at 0 fires on the first tick",
         {{0, 32, {{7, 0.0f}}}},
         {0.0, 0.1},
         {{7, 0}}},
        {"t equal to a cue's time fires it; a cue fires once",
         {{1.5f, 10, {{1, 0.25f}}}},
         {1.5, 1.75, 2.0, 3.0},
         {{1, 1}}},
        {"t equal to the list's end still fires it", {{1, 2, {{1, 1.0f}}}}, {0.5, 2.0}, {{1, 1}}},
        {"a cue beyond the end never fires, even later",
         {{1, 2, {{1, 0.5f}, {2, 1.5f}}}},
         {1.6, 2.5, 3.0},
         {{1, 0}}},
        {"a window jumped over entirely drops all its cues",
         {{1, 2, {{1, 0.0f}, {2, 0.5f}}}},
         {0.9, 2.01},
         {}},
        {"due cues of one list fire in reverse order of addition",
         {{0, 10, {{1, 1.0f}, {2, 3.0f}, {3, 2.0f}}}},
         {0.5, 5.0},
         {{3, 1}, {2, 1}, {1, 1}}},
        {"lists of equal start fire in creation order",
         {{2, 10, {{10, 0.0f}}}, {2, 10, {{20, 0.0f}}}, {1, 10, {{30, 0.0f}}}},
         {2.0},
         {{30, 0}, {10, 0}, {20, 0}}},
        {"a list not yet started stops the walk; later starts never fire early",
         {{5, 10, {{1, 0.0f}}}, {3, 10, {{2, 0.0f}}}},
         {2.9, 3.0, 5.0},
         {{2, 1}, {1, 2}}},
        {"overdue cues of a late list fire together on its first tick",
         {{0, 30, {{1, 1.0f}, {2, 2.0f}, {3, 4.0f}}}},
         {3.0, 3.1, 4.0},
         {{2, 0}, {1, 0}, {3, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play(c), c.expected) << c.what;
    }
}

TEST(CueScheduler, PassesLatenessAndRoundsShowTimeToFloat) {
    g_fired.clear();
    CueScheduler scheduler;
    CueList* list = scheduler.createList("NebuHC", 0.0f, 32.0f);
    scheduler.addCue(list, 3, 7.9f, record);
    scheduler.tick(8.0);
    ASSERT_EQ(g_fired.size(), 1u);
    // The expected value is the same float subtraction, not 0.1, because the comparison is exact.
    EXPECT_EQ(g_fired[0].late, 8.0f - 7.9f);

    // the list's start plus the cue's time computed in floats, as the lists compare it
    g_fired.clear();
    const float start = kNeuronesCuesStart, cue = kPlansSetUp - kNeuronesCuesStart;
    CueList* neuro = scheduler.createList("NeuroHC", start, kNeuronesEnd);
    scheduler.addCue(neuro, 8, cue, record);
    float before = start + cue;
    // Steps down one float at a time to a moment whose distance from the start is just short of
    // the cue's time, where rounding could most easily make it fire early.
    while (before - start >= cue)
        before = std::nextafter(before, 0.0f);
    scheduler.tick(before);
    EXPECT_TRUE(g_fired.empty());
    scheduler.tick(kPlansSetUp + 0.01);
    ASSERT_EQ(g_fired.size(), 1u);
    EXPECT_EQ(g_fired[0].index, 8);
}

TEST(CueScheduler, RepeatingActionFiresOnEveryTickInsideTheWindow) {
    g_fired.clear();
    CueScheduler scheduler;
    CueList* list = scheduler.createList("TestHC", 1.0f, 2.0f);
    // The last argument makes the cue repeat. It is due from 1.0 + 0.5, so the ticks at 1.5, 1.75
    // and 2.0 fire it, while 1.0 is too early and 2.5 is past the end.
    scheduler.addCue(list, 5, 0.5f, record, 1);
    for (double t : {1.0, 1.5, 1.75, 2.0, 2.5})
        scheduler.tick(t);
    EXPECT_EQ(g_fired.size(), 3u);
}

CueScheduler* g_scheduler = nullptr;
void createLaterList(Cue*, float, int index, int) {
    g_fired.push_back({index, 0, 0});
    // A start of 0.5 places the new list behind the running one, which starts at 0, so the walk
    // still has it ahead. At tick 1.0 its cue is already due.
    CueList* later = g_scheduler->createList("LaterHC", 0.5f, 9.0f);
    g_scheduler->addCue(later, 99, 0.0f, record);
}

TEST(CueScheduler, ListCreatedByACallbackIsReachedInTheSameTick) {
    g_fired.clear();
    CueScheduler scheduler;
    g_scheduler = &scheduler;
    CueList* list = scheduler.createList("TestHC", 0.0f, 9.0f);
    scheduler.addCue(list, 1, 0.0f, createLaterList);
    scheduler.tick(1.0);
    ASSERT_EQ(g_fired.size(), 2u);
    EXPECT_EQ(g_fired[1].index, 99);
    // Neither cue fires a second time, and the callback does not create its list again.
    scheduler.tick(2.0);
    EXPECT_EQ(g_fired.size(), 2u);
    g_scheduler = nullptr;
}

} // namespace
