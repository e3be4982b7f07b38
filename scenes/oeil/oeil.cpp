#include "scenes/oeil/oeil.h"

#include "scenes/cils/cils.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 67.95f;
constexpr float kEnd = 86.85f;
constexpr int kCueCilsSetUp = 0;
constexpr float kCueCilsSetUpTime = 15.352f;
constexpr int kCueCilsResume = 3;
constexpr float kCueCilsResumeTime = 17.392f;

SceneState scene;

void oeilCue(Cue*, float, int index, int) {
    if (!scene.privateTasks) return;
    switch (index) {
    case kCueCilsSetUp:
        // the Cils set-up adds its main loop here; it stays paused until the resume cue
        cilsSetUp(scene.privateTasks, 0);
        cilsState().ownsFrame = false;
        scene.privateTasks->pauseAll();
        break;
    case kCueCilsResume:
        scene.privateTasks->resumeAll();
        break;
    default:
        break;
    }
}

} // namespace

SceneState& oeilState() { return scene; }

void oeilLoad() {}

void oeilInitialise(TaskList* list, int) {
    CueList* cues = cueScheduler->createList("OeilHC", kStart, kEnd);
    cueScheduler->addCue(cues, kCueCilsSetUp, kCueCilsSetUpTime, oeilCue);
    cueScheduler->addCue(cues, kCueCilsResume, kCueCilsResumeTime, oeilCue);
    beginSetUp(scene, true);
    enterMainLoop(list, "OeilMainLoop", oeilMainLoop);
}

void oeilMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    runPrivateTasks(scene); // Cils lies underneath
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "OeilRelease", oeilRelease);
}

void oeilRelease(TaskList* list, int) {
    releaseScene(scene);
    if (list) handOver(list, cilsState(), "CilsMainLoop", cilsMainLoop, cilsSetUp);
}
