#include "scenes/cils/cils.h"

#include "data/texture_cache.h"
#include "effects/layer2d.h"
#include "effects/screen_layer.h"
#include "engine/scene.h"
#include "scenes/cils/drifting_words.h"
#include "scenes/cils/glow_sprites.h"
#include "scenes/cils/lash_burst.h"
#include "scenes/cils/tunnel_backdrop.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/music.h"
#include "timing/show_times.h"

namespace {

// Cue indices of "CilsHC" and their times.
constexpr int kCueGhost = 0;
constexpr int kCueBackdropFade = 1;
constexpr int kCueGlows = 2;
constexpr float kCueGhostTime = kGhostSetUp - kCilsCuesStart;
constexpr float kCueBackdropFadeTime = 6.97f;
constexpr float kCueGlowTimes[] = {4.0f, 6.0f};

constexpr float kBackdropFadeSeconds = 1.0f;
// Words and lashes fade as Ghost comes in, and the black over the middle in half the time: the
// show's own durations to the last digit, which the frames of the fades follow.
constexpr float kFadeOutSeconds = 2.8500061f;
constexpr float kBlackFadeSeconds = 1.4250031f;

SceneState state;
Scene* cils = nullptr;
LashBurst* lashes = nullptr;
TunnelBackdrop* backdrop = nullptr;
GlowSprites* glows = nullptr;
DriftingWords* words = nullptr;
Layer2D* black = nullptr;

void drawLashes(float, int) { lashes->update(state.lastReading, state.frameSeconds); }

void cilsCue(Cue*, float, int index, int) {
    if (!lashes) return;
    switch (index) {
    case kCueGhost:
        startCrossOver(state, ShowScene::Ghost);
        black->show();
        words->fadeOut(kFadeOutSeconds);
        lashes->glideAlpha(1.0f, 0.0f, kFadeOutSeconds);
        break;
    case kCueBackdropFade:
        backdrop->startFade(kBackdropFadeSeconds);
        break;
    case kCueGlows:
        glows->restart();
        break;
    default:
        break;
    }
}

void createCues() {
    CueList* cues = cueScheduler->createList("CilsHC", kCilsCuesStart, kCilsEnd);
    for (float t : kCueGlowTimes)
        cueScheduler->addCue(cues, kCueGlows, t, cilsCue);
    cueScheduler->addCue(cues, kCueBackdropFade, kCueBackdropFadeTime, cilsCue);
    cueScheduler->addCue(cues, kCueGhost, kCueGhostTime, cilsCue);
}

} // namespace

SceneState& cilsState() { return state; }
Scene* cilsScene() { return cils; }
LashBurst* cilsLashes() { return lashes; }
TunnelBackdrop* cilsBackdrop() { return backdrop; }
GlowSprites* cilsGlows() { return glows; }
DriftingWords* cilsWords() { return words; }
Layer2D* cilsBlackLayer() { return black; }

void cilsLashesEnable() {
    if (lashes) lashes->enable();
}

void cilsLashesGlideAlpha(float from, float to, float seconds) {
    if (lashes) lashes->glideAlpha(from, to, seconds);
}

void cilsLashesUpdate(double time, double seconds) {
    if (lashes) lashes->update(time, seconds);
}

void cilsLoad() { cils = new Scene; }

void cilsSetUp(TaskList* list, int) {
    cils->addCallback("cils", drawLashes);
    lashes = new LashBurst("Datas\\meshes\\cils\\parti.jpg");
    backdrop =
        new TunnelBackdrop("Datas\\meshes\\Cils\\Fond.jpg", "Datas\\meshes\\Cils\\mapmul.jpg");
    glows = new GlowSprites("Datas\\meshes\\cils\\carotus.jpg");
    words = new DriftingWords;
    // Over the whole screen: Ghost comes in from black. At a layer's default size it would be
    // a dark box over the middle of the screen with Ghost at full brightness around it.
    black = newBlackLayer();
    black->fadeAlpha(1.0f, 0.0f, kBlackFadeSeconds);
    textureCache().uploadAll();
    pollMusic();
    createCues();
    beginSetUp(state, true);
    enterMainLoop(list, ShowScene::Cils);
}

void cilsMainLoop(TaskList* list, int) {
    const bool first = state.firstFrame;
    beginSceneFrame(state);
    if (first) glows->restart();
    const float seconds = static_cast<float>(state.frameSeconds);
    runPrivateTasks(state); // Ghost lies underneath
    drawThenHide(*black, seconds);
    backdrop->update(seconds);
    cils->update(seconds * kAnimationFramesPerSecond); // its callback draws the lashes
    glows->update(seconds);
    words->update(seconds);
    endSceneFrame(state);
    endSceneOnTime(list, ShowScene::Cils);
}

void cilsRelease(TaskList* list, int) {
    releaseScene(state); // the Ghost main loop goes with the private list
    destroy(backdrop);
    destroy(glows);
    destroy(words);
    destroy(black);
    destroy(lashes);
    destroy(cils);
    handOverToNext(list, ShowScene::Cils);
}
