#pragma once

#include "scenes/scene_protocol.h"

// Couple, 111.54 to 138.98.
void coupleLoad();
// Added under the name "CoupleMainLoop"; it adds the real main loop under the same name.
void coupleSetUp(TaskList* list, int);
void coupleRelease(TaskList* list, int);
SceneState& coupleState();
