#include "scenes/colonne/colonne.h"

namespace {

SceneState scene;

void colonneMainLoop(TaskList*, int) {
    beginSceneFrame(scene);
    endSceneFrame(scene);
}

} // namespace

SceneState& colonneState() { return scene; }

void colonneLoad() {}

void colonneStart(TaskList* list, int) {
    beginSetUp(scene, false);
    enterMainLoop(list, "ColonneMainLoop", colonneMainLoop);
}

void colonneRelease(TaskList*, int) { releaseScene(scene); }
