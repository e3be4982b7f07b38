/*
 * Plays two loaded scenes as alternative views and switches between them by timed cues. Each cue
 * calls coupleCue, which picks the view and its camera through cutTo and starts a flash or a dip;
 * coupleMainLoop then draws whichever view is current, with its own effects and texts, and lays
 * the flash, the title and the black over it. Everything is shared through the couple structure,
 * which load and set-up fill and release empties. Load must come before set-up, as the effects are
 * built on the loaded scenes.
 */
#include "scenes/couple/couple.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/drizzle_sprites.h"
#include "effects/layer2d.h"
#include "effects/petal_storm.h"
#include "effects/rain_curtain.h"
#include "effects/screen_layer.h"
#include "effects/wind_streaks.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/couple/couple_texts.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

#include <cstdio>

namespace {

constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kFlashTextureFlags = TextureFlags::Linear;
constexpr float kFlashSeconds = 1.0f;
constexpr float kDipSeconds = 0.18f;

// Cue indices of "CoupleHC".
constexpr int kCueFrontFlash = 0;
constexpr int kCueMainFlash = 1;
constexpr int kCueFrontDip = 2;
constexpr int kCueMainDip = 3;
constexpr int kCueAgain = 4;
constexpr int kQuickCuts = 12;
constexpr float kFlashCutsFrom = 20.926f, kFlashCutsEvery = 0.423f;
constexpr float kDipCutsFrom = 25.576f, kDipCutsEvery = 0.15f;

// The first cuts to a view restart their camera's animation; the later ones reuse cameras.
constexpr int kRestartingCuts = 5;
struct ViewCameras {
    int firstDigit;  // camera of the first cut: "Camera0<firstDigit>"
    int reusedCount; // later cuts go round the cameras 3, 4, ... 3 + reusedCount − 1
};
// The main view already opens on Camera01 without a cut, so its first cut goes to Camera02; the
// front view has not been seen before its first cut and begins with Camera01.
constexpr ViewCameras kMainCameras = {2, 4};
constexpr ViewCameras kFrontCameras = {1, 3};
constexpr int kFirstReusedDigit = 3;

SceneState state;
CoupleObjects couple;

// The new scene belongs to the caller, which keeps it in couple until coupleRelease. Camera01
// stays active until the view's first cut.
Scene* loadView(const char* sceneFile, const char* materialFile) {
    Scene* view = new Scene;
    loadRequiredScene(*view, sceneFile);
    view->selectCamera("Camera01");
    view->loadMaterials(materialFile, kSceneTextureFlags);
    return view;
}

// Cut n (from 0) to a view makes its camera of that cut active.
void cutTo(Scene& view, int& cuts, const ViewCameras& cameras, bool mainView) {
    // The counters start at -1, so the first cut is number 0.
    const int n = ++cuts;
    const bool restart = n < kRestartingCuts;
    // Main view: cuts 0 to 4 take cameras 2 to 6, then cut 5 gives 5 % 4 + 3 = 4, followed by 5,
    // 6, 3 and round again. Front view: cuts 0 to 4 take cameras 1 to 5, then cut 5 gives 5 % 3 +
    // 3 = 5, followed by 3 and 4.
    const int digit =
        restart ? n + cameras.firstDigit : n % cameras.reusedCount + kFirstReusedDigit;
    char name[16];
    std::snprintf(name, sizeof name, "Camera0%d", digit);
    Camera* camera = view.selectCamera(name);
    // A reused camera is not reset, so a quick cut does not send it back to the start of its move.
    if (restart && camera) camera->reset();
    couple.view = &view;
    couple.mainView = mainView;
}

void cutToMain() { cutTo(*couple.mainScene, couple.mainCuts, kMainCameras, true); }
void cutToFront() { cutTo(*couple.frontScene, couple.frontCuts, kFrontCameras, false); }

void flash() { startFlash(*couple.flash, kFlashSeconds); }

void dip() {
    couple.black->show();
    // The black only closes in; the main loop's drawThenHide takes it away when the fade is over.
    // The quick dips come 0.15 seconds apart, less than the 0.18 of the fade, so each restarts it
    // at about 83 % black and only the last one runs to the end.
    couple.black->fadeAlpha(0.0f, 1.0f, kDipSeconds);
}

void coupleCue(Cue*, float, int index, int) {
    // The texts exist from set-up to release, so a cue outside that span does nothing.
    if (!couple.texts) return;
    switch (index) {
    case kCueFrontFlash:
        cutToFront();
        flash();
        break;
    case kCueMainFlash:
        cutToMain();
        flash();
        break;
    case kCueFrontDip:
        cutToFront();
        dip();
        break;
    case kCueMainDip:
        cutToMain();
        dip();
        break;
    case kCueAgain:
        couple.texts->startAgain();
        break;
    default:
        break;
    }
}

// Added in the order of the table of cues: of two cues that fall due in one frame, the later
// added fires first.
void createCues() {
    CueList* cues = cueScheduler->createList("CoupleHC", kCoupleCuesStart, kCoupleEnd);
    for (float t : {6.56f, 16.7f})
        cueScheduler->addCue(cues, kCueFrontFlash, t, coupleCue);
    for (float t : {13.184f, 20.503f})
        cueScheduler->addCue(cues, kCueMainFlash, t, coupleCue);
    // Even cuts go to the front and odd ones to the main view, which carries on the alternation of
    // the single cues above: the last of them, at 20.503, went to the main view.
    for (int k = 0; k < kQuickCuts; ++k)
        cueScheduler->addCue(cues, k % 2 ? kCueMainFlash : kCueFrontFlash,
                             kFlashCutsFrom + kFlashCutsEvery * k, coupleCue);
    // The last flash cut falls at 20.926 + 11 × 0.423 = 25.579, just after the first dip cut at
    // 25.576. When both fall due in one frame, the dip fires first because it was added later, and
    // the main view remains, the same result as in order of time.
    for (int k = 0; k < kQuickCuts; ++k)
        cueScheduler->addCue(cues, k % 2 ? kCueMainDip : kCueFrontDip,
                             kDipCutsFrom + kDipCutsEvery * k, coupleCue);
    // This shares its time with a cut to the main view and, being added last, fires before it. The
    // title does not depend on the view, so the order does no harm.
    cueScheduler->addCue(cues, kCueAgain, 13.184f, coupleCue);
}

} // namespace

SceneState& coupleState() { return state; }
const CoupleObjects& coupleObjects() { return couple; }

void coupleLoad() {
    couple.mainScene =
        loadView("Datas\\meshes\\Couple\\Couple03.u3d", "Datas\\meshes\\Couple\\couple.txm");
    couple.frontScene =
        loadView("Datas\\meshes\\Couple\\Cpl_fnt.u3d", "Datas\\meshes\\Couple\\couple_fnt.txm");
}

void coupleSetUp(TaskList* list, int) {
    couple.view = couple.mainScene;
    couple.mainView = true;
    couple.petals = new PetalStorm(*couple.frontScene);
    couple.drizzle = new DrizzleSprites(*couple.mainScene);
    couple.wind = new WindStreaks;
    couple.rain = new RainCurtain(*couple.mainScene);
    couple.texts = new CoupleTexts;
    // the scene opens with a white flash that fades in a second
    couple.flash = new Layer2D("Datas\\meshes\\Couple\\Flash.jpg", kFlashTextureFlags, 0, 0);
    coverScreen(*couple.flash, kBlendAlphaAdd);
    // This opening flash is started by hand, since no cue cuts to the first view.
    couple.flash->fadeAlpha(1.0f, 0.0f, kFlashSeconds);
    couple.black = newBlackLayer();
    textureCache().uploadAll();
    createCues();
    beginSetUp(state, true); // its private list is never run
    // Reset here as well as in the structure's defaults, so that a second set-up begins again with
    // the first cameras.
    couple.mainCuts = couple.frontCuts = -1;
    enterMainLoop(list, ShowScene::Couple);
}

void coupleMainLoop(TaskList* list, int) {
    // Copied before beginSceneFrame works on the state, so the test below sees the flag as it
    // stood when the frame began.
    const bool firstFrame = state.firstFrame;
    beginSceneFrame(state);
    if (firstFrame) couple.texts->startStrip();
    const float seconds = static_cast<float>(state.frameSeconds);
    // The view is made current for the drawing below, and the earlier current scene is put back
    // before the function ends.
    Scene* previous = setCurrentScene(couple.view);
    // Only the view on screen is given time: the other scene, its effects and its own texts stand
    // still until the next cut back.
    if (couple.mainView) {
        couple.texts->drawCrawls(seconds); // behind the scene
        couple.rain->update(seconds);
        couple.mainScene->update(seconds * kAnimationFramesPerSecond);
        couple.drizzle->updateAndDraw(seconds);
        couple.texts->drawStrip(seconds);
    } else {
        couple.petals->update(state.lastReading, seconds);
        couple.frontScene->update(seconds * kAnimationFramesPerSecond);
        couple.texts->drawRevive(seconds);
    }
    drawThenHide(*couple.flash, seconds);
    // The title lies over the white flash but under the black, so a dip darkens it along with the
    // picture.
    couple.texts->drawAgain(seconds);
    drawThenHide(*couple.black, seconds);
    endSceneFrame(state);
    setCurrentScene(previous);
    // Kept last, after this frame's final use of the scene's objects.
    endSceneOnTime(list, ShowScene::Couple);
}

void coupleRelease(TaskList* list, int) {
    releaseScene(state);
    destroy(couple.flash);
    destroy(couple.texts);
    destroy(couple.black);
    destroy(couple.mainScene);
    destroy(couple.frontScene);
    destroy(couple.petals);
    destroy(couple.drizzle);
    destroy(couple.wind);
    destroy(couple.rain);
    // view owns nothing; it pointed to one of the two scenes destroyed above.
    couple.view = nullptr;
    handOverToNext(list, ShowScene::Couple);
}
