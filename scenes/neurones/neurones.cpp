#include "scenes/neurones/neurones.h"

#include "scenes/plans/plans.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 30.79f;
constexpr float kEnd = 53.59f;
constexpr int kCuePlans = 8;
constexpr float kCuePlansTime = 21.9f;

SceneState scene;

void neuronesCue(Cue*, float, int index, int) {
    if (index == kCuePlans) startCrossOver(scene, plansState(), "PlansInitialise", plansInitialise);
}

void neuroMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    runPrivateTasks(scene); // Plans lies underneath
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "NeuroRelease", neuroRelease);
}

} // namespace

SceneState& neuronesState() { return scene; }

void neuronesLoad() {}

void neurInitialise(TaskList* list, int) {
    CueList* cues = cueScheduler->createList("NeuroHC", kStart, kEnd);
    cueScheduler->addCue(cues, kCuePlans, kCuePlansTime, neuronesCue);
    beginSetUp(scene, true);
    enterMainLoop(list, "NeuroMainLoop", neuroMainLoop);
}

void neuroRelease(TaskList* list, int) {
    releaseScene(scene);
    if (list) handOver(list, plansState(), "PlansMainLoop", plansMainLoop, plansInitialise);
}
