/*
 * Runs small task lists pass by pass and checks which tasks ran, in which order, and which are
 * still listed at the end. The tasks write to one shared trace, and some of them kill themselves
 * or add a successor while the list is running them. A table drives the main test: tasks, an
 * action before the first pass, one expected trace per pass and the names that remain. The trace
 * and the adder's flag are globals, so the test loop has to reset them itself.
 */
#include "timing/task_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every task appends its name to the trace of the pass; the list's names after each pass
// show what was purged and where the tail is.
std::string g_trace;
void log(const char* name) { g_trace += g_trace.empty() ? name : std::string(" ") + name; }

void plain(TaskList*, int) { log("Plain"); }
void other(TaskList*, int) { log("Other"); }
void mainLoop(TaskList*, int) { log("Main"); }
void setUp(TaskList* list, int) {
    log("SetUp");
    list->killCurrent();
    list->add("Main", mainLoop);
}
// Each link kills itself and adds the next one at the tail, so the pass that reaches Release goes
// on to SetUp and Main. The next pass finds only Main.
void release(TaskList* list, int) {
    log("Release");
    list->killCurrent();
    list->add("SetUp", setUp);
}
void once(TaskList* list, int) {
    log("Once");
    list->killCurrent();
}
// Limits adder to one Plain per case. Without it the second pass would add another, and its trace
// would end in "Plain Plain".
bool g_added = false;
void adder(TaskList* list, int) {
    log("Adder");
    if (!g_added) list->add("Plain", plain);
    g_added = true;
}

std::string names(const TaskList& list) {
    std::string text;
    for (Task* task = list.head(); task; task = task->next)
        text += (text.empty() ? "" : " ") + task->name;
    return text;
}

struct Entry {
    const char* name;
    TaskFunction function;
};

struct PassCase {
    const char* what;
    std::vector<Entry> tasks;
    void (*before)(TaskList&);       // acts on the list before the passes
    std::vector<const char*> traces; // one per pass
    const char* remaining;
};

void noAction(TaskList&) {}
void pauseX(TaskList& list) { list.pause("X"); }
void pauseThenResumeX(TaskList& list) {
    list.pause("X");
    list.resume("X");
}
void pauseAllButResumeY(TaskList& list) {
    list.pauseAll();
    list.resume("Y");
}
void pauseAllResumeAll(TaskList& list) {
    list.pauseAll();
    list.resumeAll();
}
void killOutsideRun(TaskList& list) { list.killCurrent(); }
void pauseMissing(TaskList& list) { list.pause("x"); }

// A paused task is skipped but stays listed: with the first X paused the trace is "Other", yet "X
// X" remains. An empty trace, as after Once has ended, means that the pass ran nothing.
const PassCase kPassCases[] = {
    {"a dying task's successor runs in the same pass",
     {{"SetUp", setUp}, {"Other", other}},
     noAction,
     {"SetUp Other Main", "Other Main"},
     "Other Main"},
    {"release, set-up and main loop hand over in one pass",
     {{"Release", release}},
     noAction,
     {"Release SetUp Main", "Main"},
     "Main"},
    {"a task added from the middle runs after those already behind it",
     {{"Adder", adder}, {"Other", other}},
     noAction,
     {"Adder Other Plain", "Adder Other Plain"},
     "Adder Other Plain"},
    {"a task that ends itself runs once and is purged",
     {{"Plain", plain}, {"Once", once}, {"Other", other}},
     noAction,
     {"Plain Once Other", "Plain Other"},
     "Plain Other"},
    {"the only task ending itself empties the list", {{"Once", once}}, noAction, {"Once", ""}, ""},
    {"pause acts on the first task of the name only",
     {{"X", plain}, {"X", other}},
     pauseX,
     {"Other"},
     "X X"},
    {"resume undoes pause", {{"X", plain}, {"X", other}}, pauseThenResumeX, {"Plain Other"}, "X X"},
    {"pauseAll, then resume by name",
     {{"X", plain}, {"Y", other}},
     pauseAllButResumeY,
     {"Other"},
     "X Y"},
    {"resumeAll undoes pauseAll",
     {{"X", plain}, {"Y", other}},
     pauseAllResumeAll,
     {"Plain Other"},
     "X Y"},
    {"names are case-sensitive", {{"X", plain}}, pauseMissing, {"Plain"}, "X"},
    {"killCurrent outside a pass does nothing",
     {{"X", plain}},
     killOutsideRun,
     {"Plain", "Plain"},
     "X"},
};

} // namespace

TEST(TaskList, PassesFollowTheHandOverRules) {
    for (const PassCase& c : kPassCases) {
        SCOPED_TRACE(c.what);
        g_added = false;
        TaskList list;
        for (const Entry& entry : c.tasks)
            list.add(entry.name, entry.function);
        c.before(list);
        // The passes share one list, so a later trace shows what the earlier pass purged or added.
        for (const char* expected : c.traces) {
            g_trace.clear();
            list.run();
            EXPECT_EQ(g_trace, expected);
            EXPECT_EQ(list.current(), nullptr);
        }
        EXPECT_EQ(names(list), c.remaining);
        // Finds the end by following the links, independently of the stored tail. For an emptied
        // list this gives null, and the tail must then be null too.
        Task* last = list.head();
        while (last && last->next)
            last = last->next;
        EXPECT_EQ(list.tail(), last);
    }
}

TEST(TaskList, AddAfterTheListEmptiedMakesHeadAndTail) {
    TaskList list;
    list.add("Once", once);
    list.run();
    ASSERT_EQ(list.head(), nullptr);
    list.add("Plain", plain);
    EXPECT_EQ(list.head(), list.tail());
    EXPECT_EQ(list.head()->name, "Plain");
}

TEST(TaskList, FindReturnsTheFirstOfTheName) {
    TaskList list;
    list.add("Dup", plain);
    list.add("Dup", other);
    // Stops the test here if nothing is found, because the next check dereferences the result.
    ASSERT_NE(list.find("Dup"), nullptr);
    EXPECT_EQ(list.find("Dup")->function, plain);
    EXPECT_EQ(list.find("dup"), nullptr);
}
