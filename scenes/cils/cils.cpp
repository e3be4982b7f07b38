#include "scenes/cils/cils.h"

#include "data/texture_cache.h"
#include "effects/layer2d.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "scenes/cils/drifting_words.h"
#include "scenes/cils/glow_sprites.h"
#include "scenes/cils/lash_burst.h"
#include "scenes/cils/tunnel_backdrop.h"
#include "scenes/ghost/ghost.h"
#include "timing/cue_scheduler.h"
#include "timing/music.h"

namespace {

constexpr float kStart = 85.34f;
constexpr float kEnd = 96.16f;
constexpr float kAnimationFramesPerSecond = 30.0f;

// Cue indices of "CilsHC" and their times.
constexpr int kCueGhost = 0;
constexpr int kCueBackdropFade = 1;
constexpr int kCueGlows = 2;
constexpr float kCueGhostTime = 7.97f;
constexpr float kCueBackdropFadeTime = 6.97f;
constexpr float kCueGlowTimes[] = {4.0f, 6.0f};

constexpr float kBackdropFadeSeconds = 1.0f;
constexpr float kFadeOutSeconds = 2.8500061f; // words and lashes, as Ghost comes in
constexpr float kBlackFadeSeconds = 1.4250031f;

SceneState scene;
Scene* cils = nullptr;
LashBurst* lashes = nullptr;
TunnelBackdrop* backdrop = nullptr;
GlowSprites* glows = nullptr;
DriftingWords* words = nullptr;
Layer2D* black = nullptr;

void drawLashes(float, int) { lashes->update(scene.lastReading, scene.frameSeconds); }

void cilsCue(Cue*, float, int index, int) {
    if (!lashes) return;
    switch (index) {
    case kCueGhost:
        startCrossOver(scene, ghostState(), "GhostInitialise", ghostInitialise);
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
    CueList* cues = cueScheduler->createList("CilsHC", kStart, kEnd);
    for (float t : kCueGlowTimes)
        cueScheduler->addCue(cues, kCueGlows, t, cilsCue);
    cueScheduler->addCue(cues, kCueBackdropFade, kCueBackdropFadeTime, cilsCue);
    cueScheduler->addCue(cues, kCueGhost, kCueGhostTime, cilsCue);
}

} // namespace

SceneState& cilsState() { return scene; }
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
    black = new Layer2D;
    black->material->colour = {0.0f, 0.0f, 0.0f, 1.0f};
    black->material->setBlendMode(kBlendAlpha);
    renderer().registerMaterial(*black->material);
    black->fadeAlpha(1.0f, 0.0f, kBlackFadeSeconds);
    black->hide();
    textureCache().uploadAll();
    pollMusic();
    createCues();
    beginSetUp(scene, true);
    enterMainLoop(list, "CilsMainLoop", cilsMainLoop);
}

void cilsMainLoop(TaskList* list, int) {
    const bool first = scene.firstFrame;
    beginSceneFrame(scene);
    if (first) glows->restart();
    const float seconds = static_cast<float>(scene.frameSeconds);
    runPrivateTasks(scene); // Ghost lies underneath
    black->draw(seconds);
    if (!black->fading()) black->hide();
    backdrop->update(seconds);
    cils->update(seconds * kAnimationFramesPerSecond); // its callback draws the lashes
    glows->update(seconds);
    words->update(seconds);
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "CilsRelease", cilsRelease);
}

void cilsRelease(TaskList* list, int) {
    releaseScene(scene); // the Ghost main loop goes with the private list
    destroy(backdrop);
    destroy(glows);
    destroy(words);
    destroy(black);
    destroy(lashes);
    destroy(cils);
    if (list) handOver(list, ghostState(), "GhostMainLoop", ghostMainLoop, ghostInitialise);
}
