/*
 * Runs three parts from one private task list and decides whose main loop task is paused and whose
 * may run. A cue moves Lettres on and brings it back; when its letter has landed, Lettres calls
 * lettresLanded, which gives the frame to Colonne and Etoile by turns. Both paths work on the same
 * private list and do nothing while there is none.
 */
#include "scenes/multi/multi.h"

#include "scenes/colonne/colonne.h"
#include "scenes/etoile/etoile.h"
#include "scenes/lettres/lettres.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"

namespace {

constexpr int kCueNextLetter = 0;
constexpr int kCueFinalLetters = 1;
constexpr float kNextLetterTimes[] = {1.472f,  3.116f,  4.832f,  6.784f, 8.208f, 9.936f,
                                      13.488f, 15.024f, 16.672f, 18.4f,  20.32f, 21.776f};
constexpr float kFinalLettersTime = 23.456f;

SceneState state;
bool nextIsColonne = true;

void pausePart(ShowScene part) { state.privateTasks->pause(showScene(part).mainLoopTask); }
void resumePart(ShowScene part) { state.privateTasks->resume(showScene(part).mainLoopTask); }

// A cue does not know whose turn it was, so both other parts are paused.
void bringLettresBack() {
    resumePart(ShowScene::Lettres);
    pausePart(ShowScene::Etoile);
    pausePart(ShowScene::Colonne);
}

// Lettres' letter has landed: Colonne or Etoile until the next beat.
void lettresLanded() {
    if (!state.privateTasks) return;
    pausePart(ShowScene::Lettres);
    if (nextIsColonne) {
        resumePart(ShowScene::Colonne);
        colonneCameraStep();
    } else {
        resumePart(ShowScene::Etoile);
        etoileGreetingStep();
    }
    // Flipped only at a landing: if a beat comes before the letter has landed, the turn is kept
    // for the next landing.
    nextIsColonne = !nextIsColonne;
}

void multiCue(Cue*, float, int index, int) {
    if (!state.privateTasks) return;
    if (index == kCueNextLetter) {
        lettresNextLetter();
    } else if (index == kCueFinalLetters) {
        lettresFinalState();
    } else {
        return;
    }
    bringLettresBack();
}

} // namespace

SceneState& multiState() { return state; }

void multiSetUp(TaskList* list, int) {
    CueList* cues = cueScheduler->createList("MultiHC", kMultiStart, kMultiEnd);
    // The twelve beats share one cue index, so multiCue cannot tell them apart; Lettres keeps
    // count of its letters itself.
    for (float time : kNextLetterTimes)
        cueScheduler->addCue(cues, kCueNextLetter, time, multiCue);
    cueScheduler->addCue(cues, kCueFinalLetters, kFinalLettersTime, multiCue);
    // Creates the private list, so it must come before the parts' set-ups, which receive that
    // list.
    beginSetUp(state, true);
    lettresSetUp(state.privateTasks, 0);
    lettresSetLanding(lettresLanded);
    etoileSetUp(state.privateTasks, 0);
    colonneSetUp(state.privateTasks, 0);
    nextIsColonne = true;
    enterMainLoop(list, ShowScene::Multi);
}

void multiMainLoop(TaskList* list, int) {
    // Done before the private tasks run, so that Multi opens with Lettres and not with three parts
    // drawing into one frame.
    if (state.firstFrame) {
        pausePart(ShowScene::Etoile);
        pausePart(ShowScene::Colonne);
    }
    tickSceneClock(state);
    runPrivateTasks(state); // each part clears and presents its own frame
    endSceneOnTime(list, ShowScene::Multi);
}

void multiRelease(TaskList* list, int) {
    releaseScene(state);
    lettresRelease(nullptr, 0);
    etoileRelease(nullptr, 0);
    colonneRelease(nullptr, 0);
    handOverToNext(list, ShowScene::Multi);
}
