/*
 * Plays a scene from timed cues: set-up builds the objects and registers the cues, the cues change
 * the shared `oeil` state or start fades and glides, and the main loop draws what that state says
 * once a frame. Whether `oeil.grid` exists splits the scene in two: before it the loop draws
 * eyeball, lines and words, after it the private task list, the grid and the flash. Loading must
 * come before set-up, which already uses the eyeball, and release frees what both have made.
 */
#include "scenes/oeil/oeil.h"

#include "data/texture.h"
#include "data/texture_cache.h"
#include "effects/layer2d.h"
#include "effects/screen_layer.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/random.h"
#include "engine/required_scene.h"
#include "engine/scene.h"
#include "scenes/cils/cils.h"
#include "scenes/oeil/eye_grid.h"
#include "scenes/oeil/line_frame.h"
#include "scenes/oeil/word_show.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/music.h"
#include "timing/show_times.h"

namespace {

constexpr uint32_t kSceneTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kSecondTextureFromNormals = 2;
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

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

// Cue times are seconds from the scene's set-up, so show times have kOeilSetUp taken off first.
constexpr float kTransitionTime = kCilsSetUp - kOeilSetUp;
constexpr float kFirstKickTime = 15.392f;
constexpr float kKickSeconds = 0.2f;
// Kicks and ripples together: ten cues 0.2 s apart, from 15.392 s to 17.192 s.
constexpr int kKickCues = 10;
constexpr int kRowKicks = 5; // then columns
constexpr float kResumeTime = kCilsResume - kOeilSetUp;
constexpr float kGridFadeTime = 17.9f;

// Word steps: runs of cues, each faster than the one before.
struct StepRun {
    float first, spacing;
    int count;
};
// Step k of a run falls at first + k × spacing. Left words follow top words by 0.46 s: in the
// first run the two alternate, in the later ones a left step falls on a top step, as at 10.372 s
// (9.912 + 0.46).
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

SceneState state;
OeilObjects oeil;

// A phase from 0 to half a turn. It takes one number from the show's generator, so an extra call
// shifts what the next user of the generator gets.
float randomPhase() { return showRandUnit() * kPi; }

// Building the grid switches the main loop to its second half, and the same pointer keeps a
// repeated call from setting Cils up twice. The pause comes last because it has to catch the task
// that cilsSetUp has just put in the private list; otherwise Cils would run before its resume cue.
void startTransition() {
    if (oeil.grid) return;
    oeil.grid = new EyeGrid;
    textureCache().uploadAll();
    cilsSetUp(state.privateTasks, 0); // its main loop waits in the private list, paused
    cilsState().ownsFrame = false;
    state.privateTasks->pauseAll();
}

// oeil.kicks counts plain kicks and ripples alike. As their cues alternate in time, plain kicks
// see 0, 2, 4, 6, 8 and ripples 1, 3, 5, 7, 9.
void kick(bool ripple) {
    startTransition(); // a kick that comes first still starts the transition
    if (ripple) {
        oeil.grid->ripple(randomPhase());
        oeil.flash->fadeAlpha(kRippleFlash, 0.0f, kFlashSeconds);
        cilsLashesEnable();
        // The lashes start brighter at each ripple: count 1 gives 0.1, count 9 gives 0.9. Each
        // fade takes 0.15 s, so it is over before the next kick, 0.2 s later, stops drawing them.
        cilsLashesGlideAlpha(static_cast<float>(oeil.kicks) * kLashAlphaStep, 0.0f,
                             kLashGlideSeconds);
        oeil.lashesDrawn = true;
    } else {
        // Counts 0, 2 and 4 push the rows, 6 and 8 the columns.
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

void oeilCue(Cue*, float, int index, int) {
    // The words and the private list are used below without further tests, so a cue that comes
    // while either is null is dropped. The grid is tested case by case, as it is built later than
    // they are.
    if (!oeil.words || !state.privateTasks) return;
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
        // A glide from 1 to 1 brings the lashes back to full alpha after the ripples faded them to
        // 0.
        cilsLashesGlideAlpha(1.0f, 1.0f, 1.0f);
        if (oeil.grid) oeil.grid->bulge(kBulgeSeconds);
        oeil.lashesDrawn = false;
        state.privateTasks->resumeAll();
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
        startFlash(*oeil.black, kBlackShortSeconds);
        words.reviveStep(2);
        break;
    case kCueRevive3:
    case kCueRevive4:
        // The enum runs on without gaps, so index 9 is step 3 and index 10 is step 4. Renumbering
        // it would break this sum and the one for the trash steps.
        words.reviveStep(index - kCueRevive1 + 1);
        break;
    case kCueTrash1:
        startFlash(*oeil.black, kBlackLongSeconds);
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
    CueList* cues = cueScheduler->createList("OeilHC", kOeilSetUp, kOeilEnd);
    cueScheduler->addCue(cues, kCueTransition, kTransitionTime, oeilCue);
    // Even k are kicks and odd k ripples: a kick at 15.392 s, a ripple at 15.592 s, a kick again
    // at 15.792 s.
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

} // namespace

SceneState& oeilState() { return state; }
const OeilObjects& oeilObjects() { return oeil; }

void oeilLoad() {
    oeil.eyeball = new Scene;
    loadRequiredScene(*oeil.eyeball, "Datas\\meshes\\Oeil\\morph.u3d");
    oeil.eyeball->loadMaterials("Datas\\meshes\\Oeil\\morph.txm", kSceneTextureFlags);
}

void oeilSetUp(TaskList* list, int) {
    oeil.eyeball->setEnvironmentMapAll(kSecondTextureFromNormals);
    oeil.lines = new LineFrame;
    oeil.words = new WordShow;
    oeil.flash = newScreenLayer(kWhite, kBlendAlphaAdd);
    oeil.black = newBlackLayer();
    textureCache().uploadAll();
    pollMusic(); // the set-up is long: the sound keeps flowing
    createCues();
    beginSetUp(state, true);
    // Without this reset a second run would begin with column kicks, and its lashes would start
    // above full alpha.
    oeil.kicks = 0;
    oeil.lashesDrawn = false;
    enterMainLoop(list, ShowScene::Oeil);
}

void oeilMainLoop(TaskList* list, int) {
    beginSceneFrame(state);
    const float seconds = static_cast<float>(state.frameSeconds);
    if (!oeil.grid) {
        oeil.eyeball->update(seconds * kAnimationFramesPerSecond);
        oeil.lines->update();
        drawThenHide(*oeil.black, seconds);
        oeil.words->update(seconds);
    } else {
        runPrivateTasks(state); // Cils lies underneath once resumed
        oeil.grid->update(seconds);
        if (oeil.lashesDrawn) {
            // The lash update runs with the Cils scene as the current one. The current scene is
            // shared state, so the previous one goes back straight after.
            Scene* previous = setCurrentScene(cilsScene());
            cilsLashesUpdate(state.lastReading, state.frameSeconds);
            setCurrentScene(previous);
        }
        oeil.flash->draw(seconds);
    }
    endSceneFrame(state);
    endSceneOnTime(list, ShowScene::Oeil);
}

// The eyeball goes too, so a new run has to begin at oeilLoad again. With a null list the work
// ends after freeing: no scene takes over and the lashes keep the alpha they have.
void oeilRelease(TaskList* list, int) {
    releaseScene(state); // the Cils main loop goes with the private list
    destroy(oeil.flash);
    destroy(oeil.black);
    destroy(oeil.lines);
    destroy(oeil.grid);
    destroy(oeil.words);
    destroy(oeil.eyeball);
    if (!list) return;
    handOverToNext(list, ShowScene::Oeil);
    cilsLashesGlideAlpha(1.0f, 1.0f, 1.0f);
}
