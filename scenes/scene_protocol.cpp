/*
 * Carries a scene through its life by moving tasks between two lists: the main list, which holds
 * the scene that owns the frame, and that scene's private list, where the next one can be set up
 * and drawn early. The rows of kShowScenes supply the tasks, and SceneState records who clears and
 * presents the frame.
 */
#include "scenes/scene_protocol.h"

#include "platform/errors.h"
#include "platform/frame.h"
#include "scenes/timeline.h"
#include "timing/clock.h"

#include <string>

namespace {

// The scene that plays after `scene` in the main list: Multi's parts are inside Multi.
const ShowSceneRow& nextInMainList(ShowScene scene) {
    int next = static_cast<int>(scene) + 1;
    // From Multi this steps over Lettres, Etoile and Colonne to Smile. The scene given must not be
    // the table's last, as there is no row after it.
    while (kShowScenes[next].arrival == Arrival::InMulti)
        ++next;
    return kShowScenes[next];
}

} // namespace

void beginSetUp(SceneState& state, bool withPrivateTasks) {
    if (withPrivateTasks && !state.privateTasks) state.privateTasks = new TaskList;
    state.setUp = true;
    state.firstFrame = true;
}

void enterMainLoop(TaskList* list, ShowScene scene) {
    const ShowSceneRow& row = showScene(scene);
    list->killCurrent();
    list->add(row.mainLoopTask, row.mainLoop);
}

void tickSceneClock(SceneState& state) {
    if (state.firstFrame) {
        // Starting the clock here keeps the time between set-up and first frame out of
        // frameSeconds.
        state.lastReading = demoClock.now();
        state.firstFrame = false;
    }
    state.frameSeconds = demoClock.now() - state.lastReading;
    state.lastReading = demoClock.now();
}

void beginSceneFrame(SceneState& state) {
    tickSceneClock(state);
    if (state.ownsFrame) clearFrame();
}

void runPrivateTasks(SceneState& state) {
    if (state.privateTasks) state.privateTasks->run();
}

void endSceneFrame(const SceneState& state) {
    if (state.ownsFrame) {
        presentFrame();
    } else {
        clearDepth();
    }
}

void endSceneOnTime(TaskList* list, ShowScene scene) {
    const ShowSceneRow& row = showScene(scene);
    // the end test has always compared the show time with the end time as a float
    if (showTime() < static_cast<float>(row.end)) return;
    list->killCurrent();
    list->add(row.releaseTask, row.release);
}

void requireInSceneFile(bool found, const char* path, const char* what) {
    if (found) return;
    fatalError((std::string("Damaged scene file ") + path + " (no " + what + ") !!!").c_str());
}

void releaseScene(SceneState& state) {
    delete state.privateTasks;
    state.privateTasks = nullptr;
    state.setUp = false;
    state.ownsFrame = true;
}

void startCrossOver(SceneState& host, ShowScene next) {
    if (!host.privateTasks) return;
    const ShowSceneRow& row = showScene(next);
    host.privateTasks->add(row.setUpTask, row.setUp);
    // Cleared before the set-up runs; beginSetUp leaves ownsFrame alone, so the value lasts until
    // handOverToNext or a release.
    row.state().ownsFrame = false;
}

void handOverToNext(TaskList* list, ShowScene released) {
    if (!list) return;
    const ShowSceneRow& next = nextInMainList(released);
    list->killCurrent();
    if (next.arrival != Arrival::CrossOver) {
        list->add(next.setUpTask, next.setUp);
        return;
    }
    SceneState& state = next.state();
    // Set before the main loop is added, so its next run already clears and presents the frame
    // itself.
    state.ownsFrame = true;
    if (state.setUp) {
        list->add(next.mainLoopTask, next.mainLoop);
    } else {
        next.setUp(list, 0);
    }
}
