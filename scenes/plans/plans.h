#pragma once

#include "scenes/scene_protocol.h"

// Plans, from 52.69 inside Neurones, owning the frame 53.59 to 72.76; Oeil is drawn under it
// from 67.95.
void plansLoad();
void plansInitialise(TaskList* list, int);
void plansMainLoop(TaskList* list, int);
void plansRelease(TaskList* list, int);
SceneState& plansState();
