#pragma once

#include "scenes/scene_protocol.h"

// Neurones, 30.59 to 53.59; Plans is drawn under it from 52.69.
void neuronesLoad();
void neurInitialise(TaskList* list, int);
void neuroRelease(TaskList* list, int);
SceneState& neuronesState();
