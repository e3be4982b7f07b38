#include "scenes/couple/couple.h"

#include "scenes/multi/multi.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 111.74f;
constexpr float kEnd = 138.98f;

SceneState scene;

void coupleMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "CoupleRelease", coupleRelease);
}

} // namespace

SceneState& coupleState() { return scene; }

void coupleLoad() {}

void coupleSetUp(TaskList* list, int) {
    cueScheduler->createList("CoupleHC", kStart, kEnd);
    beginSetUp(scene, false);
    enterMainLoop(list, "CoupleMainLoop", coupleMainLoop);
}

void coupleRelease(TaskList* list, int) {
    releaseScene(scene);
    if (!list) return;
    list->killCurrent();
    list->add("MultiInitialise", multiInitialise);
}
