/*
 * Runs a timed scene from the task list: the set-up creates a cue list and a private task, and the
 * main loop then frames the private tasks until kEnd, when nebRelease takes over and queues the
 * next scene.
 */
#include "scenes/nebuleuse.h"

#include "scenes/neurones.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kCuesStart = 0.0f;
constexpr float kCuesEnd = 32.0f;
constexpr float kEnd = 30.59f;

SceneState scene;

void nebuleuseCue(Cue*, float, int index, int) {}

void fondu(TaskList* list, int) {}

void nebMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    runPrivateTasks(scene); // the opening fade lies on top of everything
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "NebRelease", nebRelease);
}

} // namespace

SceneState& nebuleuseState() {
    return scene;
}

void nebuleuseSetUp(TaskList* list, int) {
    CueList* cues = cueScheduler->createList("NebuHC", kCuesStart, kCuesEnd);
    cueScheduler->addCue(cues, 0, 27.0f, nebuleuseCue);
    beginSetUp(scene, true);
    scene.privateTasks->add("Fondu", fondu);
    enterMainLoop(list, "NebMainLoop", nebMainLoop);
    // the first frame is measured from the end of the set-up
    scene.firstFrame = false;
    scene.lastReading = demoClock.now();
}

void nebRelease(TaskList* list, int) {
    releaseScene(scene);
    // With a null list only the scene's own state is released: no task is ended and neurInitialise
    // is not queued.
    if (!list) return;
    list->killCurrent();
    list->add("NeurInitialise", neurInitialise);
}
