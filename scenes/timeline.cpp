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

#include <cstring>

namespace {

struct MainLoop {
    const char* task;
    const char* scene;
};
constexpr MainLoop kMainLoops[] = {
    {"NebMainLoop", "Nebuleuse"}, {"NeuroMainLoop", "Neurones"},  {"PlansMainLoop", "Plans"},
    {"OeilMainLoop", "Oeil"},     {"CilsMainLoop", "Cils"},       {"GhostMainLoop", "Ghost"},
    {"CoupleMainLoop", "Couple"}, {"MultiMainLoop", "Multi"},     {"LettresMainLoop", "Lettres"},
    {"EtoileMainLoop", "Etoile"}, {"ColonneMainLoop", "Colonne"}, {"SmileMainLoop", "Smile"},
    {"FinalMainLoop", "Final"},
};

} // namespace

const char* sceneOfMainLoop(const char* taskName) {
    for (const MainLoop& loop : kMainLoops) {
        if (std::strcmp(loop.task, taskName) == 0) return loop.scene;
    }
    return nullptr;
}

void loadShowScenes() {
    finalLoad();
    smileLoad();
    lettresLoad();
    colonneLoad();
    etoileLoad();
    coupleLoad();
    ghostLoad();
    cilsLoad();
    oeilLoad();
    plansLoad();
    neuronesLoad();
}

void startFirstScene(TaskList* mainTasks) { nebuleuseSetUp(mainTasks, 0); }

void releaseShowScenes() {
    nebRelease(nullptr, 0);
    neuroRelease(nullptr, 0);
    plansRelease(nullptr, 0);
    oeilRelease(nullptr, 0);
    etoileRelease(nullptr, 0);
    cilsRelease(nullptr, 0);
    colonneRelease(nullptr, 0);
    ghostRelease(nullptr, 0);
    lettresRelease(nullptr, 0);
    coupleRelease(nullptr, 0);
    multiRelease(nullptr, 0);
    smileRelease(nullptr, 0);
    finalRelease(nullptr, 0);
}
