#include "scenes/lettres/lettres.h"

#include "scenes/multi/multi.h"
#include "timing/cue_scheduler.h"

namespace {

constexpr float kStart = 138.98f;
constexpr float kEnd = 164.836f;
// Until the letters are drawn, a letter lasts this long before Colonne or Etoile take over.
constexpr double kLetterSeconds = 1.0;

SceneState scene;
double letterSeconds = 0.0;
bool letterPlaying = false;
bool finalState = false;

void lettresMainLoop(TaskList*, int) {
    beginSceneFrame(scene);
    endSceneFrame(scene);
    letterSeconds += scene.frameSeconds;
    if (letterPlaying && !finalState && letterSeconds >= kLetterSeconds) {
        letterPlaying = false;
        multiLettresDone();
    }
}

} // namespace

SceneState& lettresState() { return scene; }

void lettresLoad() {}

void lettresStart(TaskList* list, int) {
    cueScheduler->createList("LettresHC", kStart, kEnd);
    beginSetUp(scene, false);
    letterSeconds = 0.0;
    letterPlaying = true;
    finalState = false;
    enterMainLoop(list, "LettresMainLoop", lettresMainLoop);
}

void lettresNextLetter() {
    letterSeconds = 0.0;
    letterPlaying = true;
}

void lettresFinalState() {
    finalState = true;
    lettresNextLetter();
}

void lettresRelease(TaskList*, int) { releaseScene(scene); }
