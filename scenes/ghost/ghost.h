#pragma once

#include "scenes/scene_protocol.h"

#include <memory>
#include <vector>

class InsetWindow;
class LightningField;
class Scene;
class SideBars;

// Ghost, from 93.31 inside Cils, owning the frame 96.16 to 111.54.
void ghostLoad();
void ghostInitialise(TaskList* list, int);
void ghostMainLoop(TaskList* list, int);
void ghostRelease(TaskList* list, int);
SceneState& ghostState();

// The scene's objects while they exist, null (or empty) otherwise.
Scene* ghostScene();
LightningField* ghostLightning();
SideBars* ghostSideBars();
// Newest first.
const std::vector<std::unique_ptr<InsetWindow>>& ghostWindows();
