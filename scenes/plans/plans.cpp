#include "scenes/plans/plans.h"

#include "scenes/oeil/oeil.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 52.66f;
constexpr float kEnd = 72.76f;
constexpr int kCueOeil = 9;
constexpr float kCueOeilTime = 15.29f;

SceneState scene;

void plansCue(Cue*, float, int index, int) {
    if (index == kCueOeil) startCrossOver(scene, oeilState(), "oeilInitialise", oeilInitialise);
}

} // namespace

SceneState& plansState() { return scene; }

void plansLoad() {}

void plansInitialise(TaskList* list, int) {
    CueList* cues = cueScheduler->createList("PlansHC", kStart, kEnd);
    cueScheduler->addCue(cues, kCueOeil, kCueOeilTime, plansCue);
    beginSetUp(scene, true);
    enterMainLoop(list, "PlansMainLoop", plansMainLoop);
}

void plansMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    runPrivateTasks(scene); // Oeil lies underneath
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "PlansRelease", plansRelease);
}

void plansRelease(TaskList* list, int) {
    releaseScene(scene);
    if (list) handOver(list, oeilState(), "OeilMainLoop", oeilMainLoop, oeilInitialise);
}
