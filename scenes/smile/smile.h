#pragma once

#include "scenes/scene_protocol.h"

class Scene;

// Smile, 164.836 to 169.836: a face that turns from sad to laughing, with Final drawn on top of
// it from its first frame.
void smileLoad();
void smileInitialise(TaskList* list, int);
void smileRelease(TaskList* list, int);
SceneState& smileState();

// The morphing face from load to release, null otherwise.
Scene* smileScene();
