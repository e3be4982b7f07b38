#include "scenes/timeline.h"

#include "scenes/cils/cils.h"
#include "scenes/colonne/colonne.h"
#include "scenes/couple/couple.h"
#include "scenes/etoile/etoile.h"
#include "scenes/final/final.h"
#include "scenes/ghost/ghost.h"
#include "scenes/lettres/lettres.h"
#include "scenes/multi/multi.h"
#include "scenes/nebuleuse/nebuleuse.h"
#include "scenes/neurones/neurones.h"
#include "scenes/oeil/oeil.h"
#include "scenes/plans/plans.h"
#include "scenes/smile/smile.h"
#include "timing/show_times.h"

#include <cstring>

using S = ShowScene;
using A = Arrival;

// The task names are the show's own: frame statistics and tests know the scenes by them. Two
// are odd and stay so: "oeilInitialise" begins in lower case, and Couple's set-up runs under
// its main loop's name, "CoupleMainLoop", then adds the real main loop under the same name.
// The loads and the end-of-show releases keep the order the show has always made them in: the
// texture cache and the renderer's state buckets fill in the order of the loads, and the frames
// drawn depend on it.
// clang-format off
constexpr ShowSceneRow kShowScenes[kShowSceneCount] = {
//   scene         name         set up at      starts         ends
//   load           set-up task        set-up           main-loop task     main loop
//   release task     release           state            arrival       load, release
    {S::Nebuleuse, "Nebuleuse", 0.0,           0.0,           kNebuleuseEnd,
     nullptr,       nullptr,           nebuleuseSetUp,  "NebMainLoop",     nebuleuseMainLoop,
     "NebRelease",    nebuleuseRelease, nebuleuseState,  A::First,     0, 1},
    {S::Neurones,  "Neurones",  kNeuronesStart, kNeuronesStart, kNeuronesEnd,
     neuronesLoad,  "NeurInitialise",  neuronesSetUp,   "NeuroMainLoop",   neuronesMainLoop,
     "NeuroRelease",  neuronesRelease,  neuronesState,   A::Direct,    11, 2},
    {S::Plans,     "Plans",     kPlansSetUp,   kNeuronesEnd,  kPlansEnd,
     plansLoad,     "PlansInitialise", plansSetUp,      "PlansMainLoop",   plansMainLoop,
     "PlansRelease",  plansRelease,     plansState,      A::CrossOver, 10, 3},
    {S::Oeil,      "Oeil",      kOeilSetUp,    kPlansEnd,     kOeilEnd,
     oeilLoad,      "oeilInitialise",  oeilSetUp,       "OeilMainLoop",    oeilMainLoop,
     "OeilRelease",   oeilRelease,      oeilState,       A::CrossOver, 9,  4},
    // Cils' set-up is no task: an "OeilHC" cue calls it with Oeil's private list
    {S::Cils,      "Cils",      kCilsSetUp,    kOeilEnd,      kCilsEnd,
     cilsLoad,      nullptr,           cilsSetUp,       "CilsMainLoop",    cilsMainLoop,
     "CilsRelease",   cilsRelease,      cilsState,       A::CrossOver, 8,  6},
    {S::Ghost,     "Ghost",     kGhostSetUp,   kCilsEnd,      kGhostEnd,
     ghostLoad,     "GhostInitialise", ghostSetUp,      "GhostMainLoop",   ghostMainLoop,
     "GhostRelease",  ghostRelease,     ghostState,      A::CrossOver, 7,  8},
    {S::Couple,    "Couple",    kCoupleStart,  kCoupleStart,  kCoupleEnd,
     coupleLoad,    "CoupleMainLoop",  coupleSetUp,     "CoupleMainLoop",  coupleMainLoop,
     "CoupleRelease", coupleRelease,    coupleState,     A::Direct,    6,  10},
    {S::Multi,     "Multi",     kMultiStart,   kMultiStart,   kMultiEnd,
     nullptr,       "MultiInitialise", multiSetUp,      "MultiMainLoop",   multiMainLoop,
     "MultiRelease",  multiRelease,     multiState,      A::Direct,    0,  11},
    {S::Lettres,   "Lettres",   kMultiStart,   kMultiStart,   kMultiEnd,
     lettresLoad,   nullptr,           lettresSetUp,    "LettresMainLoop", lettresMainLoop,
     nullptr,         lettresRelease,   lettresState,    A::InMulti,   3,  9},
    {S::Etoile,    "Etoile",    kMultiStart,   kMultiStart,   kMultiEnd,
     etoileLoad,    nullptr,           etoileSetUp,     "EtoileMainLoop",  etoileMainLoop,
     nullptr,         etoileRelease,    etoileState,     A::InMulti,   5,  5},
    {S::Colonne,   "Colonne",   kMultiStart,   kMultiStart,   kMultiEnd,
     colonneLoad,   nullptr,           colonneSetUp,    "ColonneMainLoop", colonneMainLoop,
     nullptr,         colonneRelease,   colonneState,    A::InMulti,   4,  7},
    {S::Smile,     "Smile",     kSmileStart,   kSmileStart,   kSmileEnd,
     smileLoad,     "SmileInitialise", smileSetUp,      "SmileMainLoop",   smileMainLoop,
     "SmileRelease",  smileRelease,     smileState,      A::Direct,    2,  12},
    // Final ends the show itself: no release task
    {S::Final,     "Final",     kFinalSetUp,   kSmileEnd,     kShowSeconds,
     finalLoad,     "FinalInitialise", finalSetUp,      "FinalMainLoop",   finalMainLoop,
     nullptr,         finalRelease,     finalState,      A::CrossOver, 1,  13},
};
// clang-format on

namespace {

constexpr bool rowsInOrder() {
    for (int i = 0; i < kShowSceneCount; ++i)
        if (static_cast<int>(kShowScenes[i].scene) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "a scene's row stands at its place in ShowScene");

// Calls `step` on every row in the order of `rank` (1, 2, ...; rows of rank 0 are left out).
template <typename Step> void inRankOrder(int ShowSceneRow::*rank, Step step) {
    for (int place = 1; place <= kShowSceneCount; ++place)
        for (const ShowSceneRow& row : kShowScenes)
            if (row.*rank == place) step(row);
}

} // namespace

void loadShowScenes() {
    inRankOrder(&ShowSceneRow::loadRank, [](const ShowSceneRow& row) { row.load(); });
}

void startFirstScene(TaskList* mainTasks) { kShowScenes[0].setUp(mainTasks, 0); }

const char* sceneOfMainLoop(const char* taskName) {
    for (const ShowSceneRow& row : kShowScenes) {
        if (std::strcmp(row.mainLoopTask, taskName) == 0) return row.name;
    }
    return nullptr;
}

void releaseShowScenes() {
    inRankOrder(&ShowSceneRow::releaseRank,
                [](const ShowSceneRow& row) { row.release(nullptr, 0); });
}

void setShowPortraits(bool on) { plansSetPortraits(on); }

void printShowScenes(std::FILE* out) {
    for (const ShowSceneRow& row : kShowScenes)
        std::fprintf(out, "%s %g %g\n", row.name, row.start, row.end);
}
