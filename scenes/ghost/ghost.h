#pragma once

#include "scenes/scene_protocol.h"

// Ghost, from 93.31 inside Cils, owning the frame 96.16 to 111.54.
void ghostLoad();
void ghostInitialise(TaskList* list, int);
void ghostMainLoop(TaskList* list, int);
void ghostRelease(TaskList* list, int);
SceneState& ghostState();
