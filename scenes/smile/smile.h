#pragma once

#include "scenes/scene_protocol.h"

// Smile, 164.836 to 169.836, with Final drawn on top of it from its first frame.
void smileLoad();
void smileInitialise(TaskList* list, int);
void smileRelease(TaskList* list, int);
SceneState& smileState();
