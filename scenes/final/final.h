#pragma once

#include "scenes/scene_protocol.h"

// Final, from 164.836 on top of Smile, owning the frame 169.836 to 197.836: the end of the show.
void finalLoad();
void finalInitialise(TaskList* list, int);
void finalMainLoop(TaskList* list, int);
void finalRelease(TaskList* list, int);
SceneState& finalState();
