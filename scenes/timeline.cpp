#include "scenes/timeline.h"

#include "scenes/cils.h"
#include "scenes/colonne.h"
#include "scenes/couple.h"
#include "scenes/etoile.h"
#include "scenes/final.h"
#include "scenes/ghost.h"
#include "scenes/lettres.h"
#include "scenes/multi.h"
#include "scenes/nebuleuse.h"
#include "scenes/neurones.h"
#include "scenes/oeil.h"
#include "scenes/plans.h"
#include "scenes/smile.h"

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
