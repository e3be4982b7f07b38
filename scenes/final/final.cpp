#include "scenes/final/final.h"

#include "timing/clock.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 164.836f;
constexpr float kCuesEnd = 194.836f;
constexpr float kEnd = 197.836f;

SceneState scene;

} // namespace

SceneState& finalState() { return scene; }

void finalLoad() {}

void finalInitialise(TaskList* list, int) {
    cueScheduler->createList("FinalHC", kStart, kCuesEnd);
    beginSetUp(scene, false);
    enterMainLoop(list, "FinalMainLoop", finalMainLoop);
}

void finalMainLoop(TaskList*, int) {
    beginSceneFrame(scene);
    endSceneFrame(scene);
    if (showTime() >= kEnd) showRunning = false; // instead of adding a task
}

void finalRelease(TaskList*, int) { releaseScene(scene); }
