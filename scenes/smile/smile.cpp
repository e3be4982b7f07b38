#include "scenes/smile/smile.h"

#include "data/texture_cache.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/final/final.h"

namespace {

constexpr float kEnd = 169.836f;
constexpr float kAnimationFramesPerSecond = 30.0f;
constexpr uint32_t kSceneTextureFlags = 34;

SceneState scene;
Scene* face = nullptr;

void smileMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    face->update(static_cast<float>(scene.frameSeconds) * kAnimationFramesPerSecond);
    runPrivateTasks(scene); // after Smile's own drawing: Final lies on top
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "SmileRelease", smileRelease);
}

} // namespace

SceneState& smileState() { return scene; }
Scene* smileScene() { return face; }

void smileLoad() {
    face = new Scene;
    loadRequiredScene(*face, "Datas\\meshes\\Smile\\morph.u3d");
    face->setDrawModeAll(kDrawFaces);
}

void smileInitialise(TaskList* list, int) {
    face->loadMaterials("Datas\\meshes\\Smile\\smile.txm", kSceneTextureFlags);
    textureCache().uploadAll();
    beginSetUp(scene, true);
    startCrossOver(scene, finalState(), "FinalInitialise", finalInitialise);
    enterMainLoop(list, "SmileMainLoop", smileMainLoop);
}

void smileRelease(TaskList* list, int) {
    releaseScene(scene); // Final's main loop goes with the private list, not Final's objects
    destroy(face);
    if (list) handOver(list, finalState(), "FinalMainLoop", finalMainLoop, finalInitialise);
}
