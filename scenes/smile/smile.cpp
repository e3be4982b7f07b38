#include "scenes/smile/smile.h"

#include "scenes/final/final.h"

namespace {

constexpr float kEnd = 169.836f;

SceneState scene;

void smileMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    runPrivateTasks(scene); // after Smile's own drawing: Final lies on top
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "SmileRelease", smileRelease);
}

} // namespace

SceneState& smileState() { return scene; }

void smileLoad() {}

void smileInitialise(TaskList* list, int) {
    beginSetUp(scene, true);
    startCrossOver(scene, finalState(), "FinalInitialise", finalInitialise);
    enterMainLoop(list, "SmileMainLoop", smileMainLoop);
}

void smileRelease(TaskList* list, int) {
    releaseScene(scene);
    if (list) handOver(list, finalState(), "FinalMainLoop", finalMainLoop, finalInitialise);
}
