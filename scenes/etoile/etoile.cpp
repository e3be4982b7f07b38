#include "scenes/etoile/etoile.h"

namespace {

SceneState scene;

void etoileMainLoop(TaskList*, int) {
    beginSceneFrame(scene);
    endSceneFrame(scene);
}

} // namespace

SceneState& etoileState() { return scene; }

void etoileLoad() {}

void etoileStart(TaskList* list, int) {
    beginSetUp(scene, false);
    enterMainLoop(list, "EtoileMainLoop", etoileMainLoop);
}

void etoileRelease(TaskList*, int) { releaseScene(scene); }
