#pragma once

#include "scenes/scene_protocol.h"

// Colonne, a sub-scene of Multi, taking turns after the letters of Lettres.
void colonneLoad();
// Called by the Multi set-up with Multi's private list.
void colonneStart(TaskList* list, int);
void colonneRelease(TaskList* list, int);
SceneState& colonneState();
