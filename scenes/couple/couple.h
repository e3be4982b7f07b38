#pragma once

#include "scenes/scene_protocol.h"

class CoupleTexts;
class DrizzleSprites;
class Layer2D;
class PetalStorm;
class RainCurtain;
class Scene;
struct WindStreaks;

// Couple, after Ghost: a couple in a storm, cut between two views of the same moment, ever
// faster, each cut marked by a white flash or a dip to black.
void coupleLoad();
// Added under the name "CoupleMainLoop"; it adds the real main loop under the same name.
void coupleSetUp(TaskList* list, int);
void coupleMainLoop(TaskList* list, int);
void coupleRelease(TaskList* list, int);
SceneState& coupleState();

// The scene's objects: the two views from load to release, the rest while the scene plays;
// null otherwise.
struct CoupleObjects {
    Scene* mainScene = nullptr;  // the rain, "Couple03.u3d"
    Scene* frontScene = nullptr; // the petals, "Cpl_fnt.u3d"
    Scene* view = nullptr;       // the one drawn
    bool mainView = true;
    int mainCuts = -1, frontCuts = -1; // cuts to each view so far, less one
    PetalStorm* petals = nullptr;
    DrizzleSprites* drizzle = nullptr;
    WindStreaks* wind = nullptr;
    RainCurtain* rain = nullptr;
    CoupleTexts* texts = nullptr;
    Layer2D* flash = nullptr;
    Layer2D* black = nullptr;
};
const CoupleObjects& coupleObjects();
