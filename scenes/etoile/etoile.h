#pragma once

#include "scenes/scene_protocol.h"

// Etoile, a sub-scene of Multi, taking turns after the letters of Lettres.
void etoileLoad();
// Called by the Multi set-up with Multi's private list.
void etoileStart(TaskList* list, int);
void etoileRelease(TaskList* list, int);
SceneState& etoileState();
