#include "scenes/cils/cils.h"

#include "scenes/ghost/ghost.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 85.34f;
constexpr float kEnd = 96.16f;
constexpr int kCueGhost = 0;
constexpr float kCueGhostTime = 7.97f;

SceneState scene;

void cilsCue(Cue*, float, int index, int) {
    if (index == kCueGhost) {
        startCrossOver(scene, ghostState(), "GhostInitialise", ghostInitialise);
    }
}

} // namespace

SceneState& cilsState() { return scene; }

void cilsLoad() {}

// The lashes come with the scene itself; until then there is nothing to drive.
Scene* cilsScene() { return nullptr; }
void cilsLashesEnable() {}
void cilsLashesGlideAlpha(float, float, float) {}
void cilsLashesUpdate(double, double) {}

void cilsSetUp(TaskList* list, int) {
    CueList* cues = cueScheduler->createList("CilsHC", kStart, kEnd);
    cueScheduler->addCue(cues, kCueGhost, kCueGhostTime, cilsCue);
    beginSetUp(scene, true);
    enterMainLoop(list, "CilsMainLoop", cilsMainLoop);
}

void cilsMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    runPrivateTasks(scene); // Ghost lies underneath
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "CilsRelease", cilsRelease);
}

void cilsRelease(TaskList* list, int) {
    releaseScene(scene);
    if (list) handOver(list, ghostState(), "GhostMainLoop", ghostMainLoop, ghostInitialise);
}
