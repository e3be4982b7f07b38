#pragma once

#include "scenes/scene_protocol.h"

// Oeil, from 67.95 inside Plans, owning the frame 72.76 to 86.85; it sets Cils up at 83.302
// and draws it underneath from 85.342.
void oeilLoad();
void oeilInitialise(TaskList* list, int);
void oeilMainLoop(TaskList* list, int);
void oeilRelease(TaskList* list, int);
SceneState& oeilState();
