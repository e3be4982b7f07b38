#pragma once

#include "scenes/scene_protocol.h"

#include <memory>
#include <vector>

class InsetWindow;
class LightningField;
class Scene;
class SideBars;

// Ghost, set up and drawn inside Cils, then owning the frame until Couple: a ghostly body in a
// room of pipes struck by lightning, with picture-in-picture windows and bars at the side.
void ghostLoad();
void ghostSetUp(TaskList* list, int);
void ghostMainLoop(TaskList* list, int);
void ghostRelease(TaskList* list, int);
SceneState& ghostState();

// The scene's objects while they exist, null (or empty) otherwise.
Scene* ghostScene();
LightningField* ghostLightning();
SideBars* ghostSideBars();
// Newest first.
const std::vector<std::unique_ptr<InsetWindow>>& ghostWindows();
