#include "scenes/multi/multi.h"

#include "scenes/colonne/colonne.h"
#include "scenes/etoile/etoile.h"
#include "scenes/lettres/lettres.h"
#include "scenes/smile/smile.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 138.98f;
constexpr float kEnd = 164.836f;
constexpr int kCueNextLetter = 0;
constexpr int kCueFinalLetters = 1;
constexpr float kNextLetterTimes[] = {1.472f,  3.116f,  4.832f,  6.784f, 8.208f, 9.936f,
                                      13.488f, 15.024f, 16.672f, 18.4f,  20.32f, 21.776f};
constexpr float kFinalLettersTime = 23.456f;

SceneState scene;
bool nextIsColonne = true;

void bringLettresBack() {
    scene.privateTasks->resume("LettresMainLoop");
    scene.privateTasks->pause("EtoileMainLoop");
    scene.privateTasks->pause("ColonneMainLoop");
}

void multiCue(Cue*, float, int index, int) {
    if (!scene.privateTasks) return;
    if (index == kCueNextLetter) {
        lettresNextLetter();
    } else if (index == kCueFinalLetters) {
        lettresFinalState();
    } else {
        return;
    }
    bringLettresBack();
}

void multiMainLoop(TaskList* list, int) {
    if (scene.firstFrame) {
        scene.privateTasks->pause("EtoileMainLoop");
        scene.privateTasks->pause("ColonneMainLoop");
    }
    tickSceneClock(scene);
    runPrivateTasks(scene); // each sub-scene clears and presents its own frame
    endSceneAt(list, kEnd, "MultiRelease", multiRelease);
}

} // namespace

SceneState& multiState() { return scene; }

void multiInitialise(TaskList* list, int) {
    CueList* cues = cueScheduler->createList("MultiHC", kStart, kEnd);
    for (float time : kNextLetterTimes)
        cueScheduler->addCue(cues, kCueNextLetter, time, multiCue);
    cueScheduler->addCue(cues, kCueFinalLetters, kFinalLettersTime, multiCue);
    beginSetUp(scene, true);
    lettresStart(scene.privateTasks, 0);
    etoileStart(scene.privateTasks, 0);
    colonneStart(scene.privateTasks, 0);
    nextIsColonne = true;
    enterMainLoop(list, "MultiMainLoop", multiMainLoop);
}

void multiLettresDone() {
    if (!scene.privateTasks) return;
    scene.privateTasks->pause("LettresMainLoop");
    if (nextIsColonne) {
        scene.privateTasks->resume("ColonneMainLoop");
        colonneCameraStep();
    } else {
        scene.privateTasks->resume("EtoileMainLoop");
        etoileGreetingStep();
    }
    nextIsColonne = !nextIsColonne;
}

void multiRelease(TaskList* list, int) {
    releaseScene(scene);
    lettresRelease(nullptr, 0);
    etoileRelease(nullptr, 0);
    colonneRelease(nullptr, 0);
    if (!list) return;
    list->killCurrent();
    list->add("SmileInitialise", smileInitialise);
}
