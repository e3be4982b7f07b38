#pragma once

#include "scenes/scene_protocol.h"

class EyeGrid;
class Layer2D;
class LineFrame;
class Scene;
class WordShow;

// Oeil, set up and drawn inside Plans, then owning the frame until Cils: a morphing eyeball in a
// frame of golden lines, words sliding in on the beat; at last a grid of the eye kicked about,
// under which Oeil sets Cils up and draws it once resumed.
void oeilLoad();
void oeilSetUp(TaskList* list, int);
void oeilMainLoop(TaskList* list, int);
void oeilRelease(TaskList* list, int);
SceneState& oeilState();

// The scene's objects while they exist, null otherwise.
struct OeilObjects {
    Scene* eyeball = nullptr; // the morphing eyeball's 3D scene
    LineFrame* lines = nullptr;
    WordShow* words = nullptr;
    Layer2D* flash = nullptr; // white, added over the transition
    Layer2D* black = nullptr; // fades out of black on two title cues
    EyeGrid* grid = nullptr;  // the transition, from Cils' set-up
    int kicks = 0;
    bool lashesDrawn = false; // the Cils lashes flicker over the grid
};
const OeilObjects& oeilObjects();
