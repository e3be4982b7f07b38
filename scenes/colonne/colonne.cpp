/*
 * Runs a scene around one column that is deformed by bones, with a camera that changes on request.
 * colonneLoad brings in the scene, colonneSetUp adds the twist and the flash layer, and
 * colonneMainLoop then animates from the clock reading in the shared state; colonneRelease takes
 * it all down. colonneCameraStep comes from outside the frame loop and acts only while the flash
 * layer exists.
 */
#include "scenes/colonne/colonne.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/layer2d.h"
#include "effects/screen_layer.h"
#include "engine/material.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/colonne/column_twist.h"
#include "scenes/timeline.h"
#include "timing/show_times.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t kTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
const char* const kSceneFile = "Datas\\meshes\\Colonne\\coldem.u3d";
const char* const kMaterials = "Datas\\meshes\\Colonne\\colonne.txm";
constexpr int kCameras = 3;
constexpr float kFlashSeconds = 0.5f;
// The column's material: the stone doubled, the light lines swaying sideways.
constexpr float kStoneScale = 2.0f;
// The lines swing by a tenth of the texture to either side, once in about 3.3 seconds. The rate
// equals that of the bone angles in ColumnTwist, so the lines sway in step with the first bone.
constexpr float kSway = 0.1f;
constexpr float kSwayRate = 1.91f; // radians per second of the clock

SceneState state;
Scene* colonne = nullptr;
ColumnTwist* twist = nullptr;
Layer2D* flash = nullptr;
int cameraCounter = 0;

void slideTextures(Material& material, float seconds) {
    material.texture1Offset[0] = material.texture1Offset[1] = 0.0f;
    material.texture1Scale[0] = material.texture1Scale[1] = kStoneScale;
    material.texture2Offset[0] = kSway * std::sin(kSwayRate * seconds);
    material.texture2Offset[1] = 0.0f;
    material.texture2Scale[0] = material.texture2Scale[1] = 1.0f;
}

} // namespace

SceneState& colonneState() { return state; }
Scene* colonneScene() { return colonne; }
ColumnTwist* colonneTwist() { return twist; }
Layer2D* colonneFlash() { return flash; }

void colonneLoad() {
    colonne = new Scene;
    loadRequiredScene(*colonne, kSceneFile);
    // the column is the scene's first object
    requireInSceneFile(colonne->objects != nullptr, kSceneFile, "object");
    // Lighting is baked once at load, before the set-up gives the column options that leave
    // lighting out of its frame work.
    colonne->bakeStaticLightingAll();
    colonne->selectCamera("Camera03");
    colonne->setOverbrightAll(0);
    colonne->loadMaterials(kMaterials, kTextureFlags);
}

void colonneSetUp(TaskList* list, int) {
    // The first object can be dereferenced without a test because colonneLoad required it.
    SceneObject& column = *colonne->objects;
    // near-plane clipping only: no lighting, no box or normal updates
    column.options = kOptionNearPlanePath;
    twist = new ColumnTwist(column);
    flash = newBlackLayer();
    textureCache().uploadAll();
    cameraCounter = 0;
    beginSetUp(state, false);
    enterMainLoop(list, ShowScene::Colonne);
}

void colonneMainLoop(TaskList*, int) {
    beginSceneFrame(state);
    const float seconds = static_cast<float>(state.frameSeconds);
    const float clock = static_cast<float>(state.lastReading);
    // The bones and texture offsets are set before the scene's update, which applies them; set
    // afterwards, they would show a frame late. Both use the absolute clock, while the camera and
    // object animation below advances by the frame's length.
    twist->update(clock);
    slideTextures(*colonne->materials, clock);
    colonne->update(seconds * kAnimationFramesPerSecond);
    // Drawn after the scene so that the black covers it.
    drawThenHide(*flash, seconds);
    endSceneFrame(state);
}

void colonneCameraStep() {
    if (!flash) return;
    // The counter starts at 0 and is raised before use, so the first step after set-up picks
    // Camera02, then come Camera03, Camera01 and Camera02 again.
    cameraCounter = (cameraCounter + 1) % kCameras;
    char name[16];
    std::snprintf(name, sizeof name, "Camera0%d", cameraCounter + 1);
    colonne->selectCamera(name);
    startFlash(*flash, kFlashSeconds);
    state.firstFrame = true; // the time spent paused is not this frame's
}

void colonneRelease(TaskList*, int) {
    releaseScene(state);
    destroy(flash);
    // The twist keeps pointers to bones that belong to the column's deformer, so it goes before
    // the scene that holds the column.
    destroy(twist);
    destroy(colonne);
}
