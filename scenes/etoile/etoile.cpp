/*
 * Runs a scene whose star object is rippled, echoed and overlaid with groups of greetings.
 * etoileLoad brings in the scene and registers the echo callback, etoileSetUp builds the effects
 * on the star, and each frame moves the ripple, updates the scene, and draws the flash and then
 * the board. etoileGreetingStep is called from outside the frame loop to show the next group, and
 * etoileRelease takes the effects down before the scene they use.
 */
#include "scenes/etoile/etoile.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/layer2d.h"
#include "effects/screen_layer.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/etoile/greeting_board.h"
#include "scenes/etoile/mesh_ripple.h"
#include "scenes/etoile/scale_echo.h"
#include "scenes/timeline.h"

namespace {

constexpr uint32_t kTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
const char* const kSceneFile = "Datas\\meshes\\etoile\\scene.u3d";
const char* const kMaterials = "Datas\\meshes\\etoile\\scene.txm";
const char* const kStar = "zarb";
constexpr uint32_t kEnvironmentOnFirstTexture = 1;
constexpr float kRippleAmplitude = 20.0f;
constexpr float kRipplePhaseSpread = 6.28f;
constexpr double kRippleSpeed = 3.0; // radians per second of the clock
// The star's animation runs at 0.6 of the usual speed: 0.6 in single precision times 30, in
// double precision. The digits past 18 are that product's and stay, as the star's motion
// follows them.
constexpr double kFramesPerSecond = 18.000000715255737;
constexpr float kFlashSeconds = 0.5f;

SceneState state;
Scene* etoile = nullptr;
MeshRipple* ripple = nullptr;
ScaleEcho* echo = nullptr;
GreetingBoard* board = nullptr;
Layer2D* flash = nullptr;
int group = 0;

// "Scales", run by the scene once it has drawn itself.
void drawEchoes(float, int) {
    // The callback is registered at load, before the echo exists, hence the test. The time comes
    // from the shared state, which beginSceneFrame has filled by the time the scene is updated.
    if (echo) echo->draw(static_cast<float>(state.frameSeconds));
}

} // namespace

SceneState& etoileState() { return state; }
Scene* etoileScene() { return etoile; }
MeshRipple* etoileRipple() { return ripple; }
ScaleEcho* etoileEcho() { return echo; }
GreetingBoard* etoileBoard() { return board; }
Layer2D* etoileFlash() { return flash; }

void etoileLoad() {
    etoile = new Scene;
    loadRequiredScene(*etoile, kSceneFile);
    // Checked here because etoileSetUp dereferences the result of the same search without a test.
    requireInSceneFile(etoile->findObject(kStar) != nullptr, kSceneFile, "object zarb");
    etoile->view.sortTransparent = 0;
    etoile->addCallback("Scales", drawEchoes);
    etoile->loadMaterials(kMaterials, kTextureFlags);
}

void etoileSetUp(TaskList* list, int) {
    SceneObject& star = *etoile->findObject(kStar);
    star.environmentMap = kEnvironmentOnFirstTexture;
    ripple = new MeshRipple(star, kRippleAmplitude, kRipplePhaseSpread);
    echo = new ScaleEcho(*etoile, star);
    board = new GreetingBoard;
    flash = newBlackLayer();
    textureCache().uploadAll();
    // Each set-up starts the greetings again from the first group.
    group = 0;
    beginSetUp(state, false);
    enterMainLoop(list, ShowScene::Etoile);
}

void etoileMainLoop(TaskList*, int) {
    beginSceneFrame(state);
    const float seconds = static_cast<float>(state.frameSeconds);
    // The ripple is set before the scene's update, so that the star and the echoes drawn from
    // inside that update have this frame's shape. The product is formed in double precision and
    // narrowed afterwards, which keeps rounding to one step as the clock grows.
    ripple->update(static_cast<float>(state.lastReading * kRippleSpeed));
    // A frame of 0.02 seconds moves the animation by 0.36 of an animation frame.
    etoile->update(static_cast<float>(state.frameSeconds * kFramesPerSecond));
    drawThenHide(*flash, seconds);
    // The board comes after the flash, so the greetings stay readable while the black covers the
    // star.
    board->draw(seconds);
    endSceneFrame(state);
}

void etoileGreetingStep() {
    // The board and the flash are created together in the set-up, so this one test covers both;
    // before set-up and after release the step does nothing and the group number stays put.
    if (!board) return;
    board->showGroup(group);
    // Raised after use, so the first step shows group 0. The number is not wrapped here: showGroup
    // receives 0, 1, 2 and so on for as long as the steps come.
    ++group;
    startFlash(*flash, kFlashSeconds);
    state.firstFrame = true; // the time spent paused is not this frame's
}

void etoileRelease(TaskList*, int) {
    releaseScene(state);
    destroy(board);
    destroy(flash);
    // The echo and the ripple were built on the star, which belongs to the scene, so both go
    // before it.
    destroy(echo);
    destroy(ripple);
    destroy(etoile);
}
