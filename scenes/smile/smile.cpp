/*
 * Plays one morphing face and hosts the following scene, Final, in its private list for its whole
 * length. Each frame draws the face first and then runs that list, so both share one cleared and
 * presented frame.
 */
#include "scenes/smile/smile.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/timeline.h"
#include "timing/show_times.h"

namespace {

constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;

SceneState state;
Scene* face = nullptr;

} // namespace

SceneState& smileState() { return state; }
Scene* smileScene() { return face; }

void smileLoad() {
    face = new Scene;
    loadRequiredScene(*face, "Datas\\meshes\\Smile\\morph.u3d");
    face->setDrawModeAll(kDrawFaces);
}

void smileSetUp(TaskList* list, int) {
    face->loadMaterials("Datas\\meshes\\Smile\\smile.txm", kSceneTextureFlags);
    textureCache().uploadAll();
    beginSetUp(state, true);
    // Needs the private list that beginSetUp has just made. Final's set-up is only queued here and
    // runs from the main loop, after the face has been drawn.
    startCrossOver(state, ShowScene::Final);
    enterMainLoop(list, ShowScene::Smile);
}

void smileMainLoop(TaskList* list, int) {
    beginSceneFrame(state);
    face->update(static_cast<float>(state.frameSeconds) * kAnimationFramesPerSecond);
    runPrivateTasks(state); // after Smile's own drawing: Final lies on top
    endSceneFrame(state);
    endSceneOnTime(list, ShowScene::Smile);
}

void smileRelease(TaskList* list, int) {
    releaseScene(state); // Final's main loop goes with the private list, not Final's objects
    destroy(face);
    handOverToNext(list, ShowScene::Smile);
}
