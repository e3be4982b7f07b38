#pragma once

#include "scenes/scene_protocol.h"

class CaptionSet;
class ClockSpinner;
class Layer2D;
class PlaneDrift;
class ReverseView;
class Scene;

// Plans, set up and drawn under Neurones' window, then owning the frame until Oeil, which it sets
// up and draws underneath before: planes drifting down a corridor, a clock and the credits.
void plansLoad();
void plansSetUp(TaskList* list, int);
void plansMainLoop(TaskList* list, int);
void plansRelease(TaskList* list, int);
SceneState& plansState();

// The members' portraits in the credits (the launcher's hidden start); set before the show.
void plansSetPortraits(bool on);

// The scene's objects while they exist, null otherwise.
struct PlansObjects {
    Scene* corridor = nullptr; // Plans1: the corridor and its drifting planes
    Scene* clock = nullptr;    // drawn after it, in the same frame
    PlaneDrift* drift = nullptr;
    ReverseView* reverse = nullptr;
    ClockSpinner* spinner = nullptr;
    Layer2D* bandTop = nullptr;
    Layer2D* bandBottom = nullptr;
    Layer2D* scanLine = nullptr;
    CaptionSet* credits = nullptr;   // from the cue of index 2
    CaptionSet* portraits = nullptr; // the same, with the portraits option
    float level = 1.0f;              // the opacity of the corridor and the clock
    float levelSpeed = 0.0f;         // per second; falling from the cue that starts Oeil
};
const PlansObjects& plansObjects();
