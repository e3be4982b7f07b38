#pragma once

#include "scenes/scene_protocol.h"

class Scene;

// Smile, after Multi: a face that turns from sad to laughing, with Final drawn on top of it from
// its first frame until Final takes the frame.
void smileLoad();
void smileSetUp(TaskList* list, int);
void smileMainLoop(TaskList* list, int);
void smileRelease(TaskList* list, int);
SceneState& smileState();

// The morphing face from load to release, null otherwise.
Scene* smileScene();
