#pragma once

#include "scenes/scene_protocol.h"

class EyeGrid;
class Layer2D;
class LineFrame;
class Scene;
class WordShow;

// Oeil, from 67.95 inside Plans, owning the frame 72.76 to 86.85; it sets Cils up at 83.302
// and draws it underneath from 85.342.
void oeilLoad();
void oeilInitialise(TaskList* list, int);
void oeilMainLoop(TaskList* list, int);
void oeilRelease(TaskList* list, int);
SceneState& oeilState();

// The scene's objects while they exist, null otherwise.
struct OeilObjects {
    Scene* scene = nullptr; // the morphing eyeball
    LineFrame* lines = nullptr;
    WordShow* words = nullptr;
    Layer2D* flash = nullptr; // white, added over the transition
    Layer2D* black = nullptr; // fades out of black on two title cues
    EyeGrid* grid = nullptr;  // the transition, from 83.302
    int kicks = 0;
    bool lashesDrawn = false; // the Cils lashes flicker over the grid
};
const OeilObjects& oeilObjects();
