#include "scenes/ghost/ghost.h"

#include "scenes/couple/couple.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 93.31f;
constexpr float kEnd = 111.54f;

SceneState scene;

} // namespace

SceneState& ghostState() { return scene; }

void ghostLoad() {}

void ghostInitialise(TaskList* list, int) {
    cueScheduler->createList("GhostHC", kStart, kEnd);
    beginSetUp(scene, false);
    enterMainLoop(list, "GhostMainLoop", ghostMainLoop);
}

void ghostMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "GhostRelease", ghostRelease);
}

void ghostRelease(TaskList* list, int) {
    releaseScene(scene);
    if (!list) return;
    // no cross-over: the Couple set-up runs in this pass, under its main loop's name
    list->killCurrent();
    list->add("CoupleMainLoop", coupleSetUp);
}
