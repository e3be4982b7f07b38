#include "scenes/oeil/oeil.h"

#include "data/texture_cache.h"
#include "effects/layer2d.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/cils/cils.h"
#include "scenes/oeil/eye_grid.h"
#include "scenes/oeil/line_frame.h"
#include "scenes/oeil/word_show.h"
#include "timing/cue_scheduler.h"
#include "timing/music.h"

namespace {

constexpr float kStart = 67.95f;
constexpr float kEnd = 86.85f;
constexpr uint32_t kSceneTextureFlags = 34;
constexpr float kAnimationFramesPerSecond = 30.0f;
constexpr uint32_t kSecondTextureFromNormals = 2;
constexpr float kPi = 3.14159265358979323846f;

// Cue indices of "OeilHC".
enum OeilCue {
    kCueTransition = 0,
    kCueKick = 1,
    kCueRipple = 2,
    kCueResumeCils = 3,
    kCueGridFade = 4,
    kCueLeftWord = 5,
    kCueTopWord = 6,
    kCueRevive1 = 7,
    kCueRevive2 = 8,
    kCueRevive3 = 9,
    kCueRevive4 = 10,
    kCueTrash1 = 11,
    kCueTrash2 = 12,
    kCueTrash3 = 13,
    kCueTrash4 = 14,
    kCueTrash5 = 15,
    kCueTitleKick = 16,
    kCueTrashKick = 17,
};

constexpr float kTransitionTime = 15.352f;
constexpr float kFirstKickTime = 15.392f;
constexpr float kKickSeconds = 0.2f;
constexpr int kKickCues = 10;
constexpr int kRowKicks = 5; // then columns
constexpr float kResumeTime = 17.392f;
constexpr float kGridFadeTime = 17.9f;

// Word steps: runs of cues, each faster than the one before.
struct StepRun {
    float first, spacing;
    int count;
};
constexpr StepRun kLeftRuns[] = {{1.252f, 0.912f, 10}, {10.372f, 0.46f, 10}, {14.932f, 0.23f, 15}};
constexpr StepRun kTopRuns[] = {{0.792f, 0.912f, 10}, {9.912f, 0.46f, 10}, {14.472f, 0.23f, 15}};

struct TitleCue {
    int index;
    float time;
};
constexpr TitleCue kTitleCues[] = {
    {kCueRevive1, 6.4f},  {kCueRevive2, 7.77f}, {kCueRevive3, 8.22f},
    {kCueRevive4, 9.7f},  {kCueTrash1, 9.95f},  {kCueTrash2, 10.35f},
    {kCueTrash3, 10.75f}, {kCueTrash4, 11.15f}, {kCueTrash5, 12.15f}};
constexpr float kTitleKickTimes[] = {7.77f, 7.87f, 7.97f};
constexpr float kTrashKickTimes[] = {9.95f, 10.35f, 10.75f, 11.15f};

constexpr float kLineKickStrength = 0.5f;
constexpr float kReviveTextSeconds = 4.0f, kTrashTextSeconds = 5.2f;
constexpr float kBlackShortSeconds = 0.45f, kBlackLongSeconds = 1.36f;
constexpr float kKickFlash = 0.5f, kRippleFlash = 0.3f, kFlashSeconds = 0.15f;
constexpr float kLashAlphaStep = 0.1f, kLashGlideSeconds = 0.15f;
constexpr float kBulgeSeconds = 0.9f;

SceneState scene;
OeilObjects oeil;

float randomPhase() { return showRandUnit() * kPi; }

void startTransition() {
    if (oeil.grid) return;
    oeil.grid = new EyeGrid;
    textureCache().uploadAll();
    cilsSetUp(scene.privateTasks, 0); // its main loop waits in the private list, paused
    cilsState().ownsFrame = false;
    scene.privateTasks->pauseAll();
}

void kick(bool ripple) {
    startTransition(); // a kick that comes first still starts the transition
    if (ripple) {
        oeil.grid->ripple(randomPhase());
        oeil.flash->fadeAlpha(kRippleFlash, 0.0f, kFlashSeconds);
        cilsLashesEnable();
        cilsLashesGlideAlpha(static_cast<float>(oeil.kicks) * kLashAlphaStep, 0.0f,
                             kLashGlideSeconds);
        oeil.lashesDrawn = true;
    } else {
        if (oeil.kicks < kRowKicks) {
            oeil.grid->rowsKick(randomPhase());
        } else {
            oeil.grid->columnsKick(randomPhase());
        }
        oeil.flash->fadeAlpha(kKickFlash, 0.0f, kFlashSeconds);
        oeil.lashesDrawn = false;
    }
    ++oeil.kicks;
}

void startBlack(float seconds) {
    oeil.black->fadeAlpha(1.0f, 0.0f, seconds);
    oeil.black->show();
}

void oeilCue(Cue*, float, int index, int) {
    if (!oeil.words || !scene.privateTasks) return;
    WordShow& words = *oeil.words;
    switch (index) {
    case kCueTransition:
        startTransition();
        break;
    case kCueKick:
    case kCueRipple:
        kick(index == kCueRipple);
        break;
    case kCueResumeCils:
        cilsLashesGlideAlpha(1.0f, 1.0f, 1.0f);
        if (oeil.grid) oeil.grid->bulge(kBulgeSeconds);
        oeil.lashesDrawn = false;
        scene.privateTasks->resumeAll();
        break;
    case kCueGridFade:
        if (oeil.grid) oeil.grid->fading = true;
        break;
    case kCueLeftWord:
        words.leftStep();
        break;
    case kCueTopWord:
        words.topStep();
        break;
    case kCueRevive1:
        words.reviveStep(1);
        words.textFade(kReviveTextSeconds);
        break;
    case kCueRevive2:
        startBlack(kBlackShortSeconds);
        words.reviveStep(2);
        break;
    case kCueRevive3:
    case kCueRevive4:
        words.reviveStep(index - kCueRevive1 + 1);
        break;
    case kCueTrash1:
        startBlack(kBlackLongSeconds);
        words.trashStep(1);
        words.textFade(kTrashTextSeconds);
        break;
    case kCueTrash2:
    case kCueTrash3:
    case kCueTrash4:
    case kCueTrash5:
        words.trashStep(index - kCueTrash1 + 1);
        break;
    case kCueTitleKick:
    case kCueTrashKick:
        oeil.lines->kick(kLineKickStrength);
        break;
    default:
        break;
    }
}

void addRuns(CueList* cues, int index, const StepRun (&runs)[3]) {
    for (const StepRun& run : runs)
        for (int k = 0; k < run.count; ++k)
            cueScheduler->addCue(cues, index, run.first + run.spacing * static_cast<float>(k),
                                 oeilCue);
}

void createCues() {
    CueList* cues = cueScheduler->createList("OeilHC", kStart, kEnd);
    cueScheduler->addCue(cues, kCueTransition, kTransitionTime, oeilCue);
    for (int parity = 0; parity < 2; ++parity)
        for (int k = parity; k < kKickCues; k += 2)
            cueScheduler->addCue(cues, parity == 0 ? kCueKick : kCueRipple,
                                 kFirstKickTime + kKickSeconds * static_cast<float>(k), oeilCue);
    cueScheduler->addCue(cues, kCueResumeCils, kResumeTime, oeilCue);
    cueScheduler->addCue(cues, kCueGridFade, kGridFadeTime, oeilCue);
    addRuns(cues, kCueLeftWord, kLeftRuns);
    addRuns(cues, kCueTopWord, kTopRuns);
    for (const TitleCue& t : kTitleCues)
        cueScheduler->addCue(cues, t.index, t.time, oeilCue);
    for (float time : kTitleKickTimes)
        cueScheduler->addCue(cues, kCueTitleKick, time, oeilCue);
    for (float time : kTrashKickTimes)
        cueScheduler->addCue(cues, kCueTrashKick, time, oeilCue);
}

Layer2D* fullScreen(int32_t mode) {
    Layer2D* layer = new Layer2D;
    layer->material->setBlendMode(mode);
    renderer().registerMaterial(*layer->material);
    layer->setDisplaySize(1.0f);
    return layer;
}

// Draws, and hides once the opacity glide has finished.
void drawOut(Layer2D& layer, float seconds) {
    layer.draw(seconds);
    if (!layer.fading()) layer.hide();
}

} // namespace

SceneState& oeilState() { return scene; }
const OeilObjects& oeilObjects() { return oeil; }

void oeilLoad() {
    oeil.scene = new Scene;
    loadRequiredScene(*oeil.scene, "Datas\\meshes\\Oeil\\morph.u3d");
    oeil.scene->loadMaterials("Datas\\meshes\\Oeil\\morph.txm", kSceneTextureFlags);
}

void oeilInitialise(TaskList* list, int) {
    oeil.scene->setEnvironmentMapAll(kSecondTextureFromNormals);
    oeil.lines = new LineFrame;
    oeil.words = new WordShow;
    oeil.flash = fullScreen(kBlendAlphaAdd);
    oeil.black = fullScreen(kBlendAlpha);
    oeil.black->material->colour = {0.0f, 0.0f, 0.0f, 1.0f};
    oeil.black->hide();
    textureCache().uploadAll();
    pollMusic(); // the set-up is long: the sound keeps flowing
    createCues();
    beginSetUp(scene, true);
    oeil.kicks = 0;
    oeil.lashesDrawn = false;
    enterMainLoop(list, "OeilMainLoop", oeilMainLoop);
}

void oeilMainLoop(TaskList* list, int) {
    beginSceneFrame(scene);
    const float seconds = static_cast<float>(scene.frameSeconds);
    if (!oeil.grid) {
        oeil.scene->update(seconds * kAnimationFramesPerSecond);
        oeil.lines->update();
        drawOut(*oeil.black, seconds);
        oeil.words->update(seconds);
    } else {
        runPrivateTasks(scene); // Cils lies underneath once resumed
        oeil.grid->update(seconds);
        if (oeil.lashesDrawn) {
            Scene* previous = setCurrentScene(cilsScene());
            cilsLashesUpdate(scene.lastReading, scene.frameSeconds);
            setCurrentScene(previous);
        }
        oeil.flash->draw(seconds);
    }
    endSceneFrame(scene);
    endSceneAt(list, kEnd, "OeilRelease", oeilRelease);
}

void oeilRelease(TaskList* list, int) {
    releaseScene(scene); // the Cils main loop goes with the private list
    destroy(oeil.flash);
    destroy(oeil.black);
    destroy(oeil.lines);
    destroy(oeil.grid);
    destroy(oeil.words);
    destroy(oeil.scene);
    if (!list) return;
    handOver(list, cilsState(), "CilsMainLoop", cilsMainLoop, cilsSetUp);
    cilsLashesGlideAlpha(1.0f, 1.0f, 1.0f);
}
