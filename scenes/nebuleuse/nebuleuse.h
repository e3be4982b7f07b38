#pragma once

#include "scenes/scene_protocol.h"

class Layer2D;
class NebulaParticles;
class NebulaWords;
class Scene;

// Nebuleuse, the opening scene, 0 to 30.59. No load operation: runShow calls the set-up
// directly with the main list, just before the frame loop.
void nebuleuseSetUp(TaskList* list, int);
void nebRelease(TaskList* list, int);
SceneState& nebuleuseState();

// The scene's objects while it exists, null otherwise.
Scene* nebuleuseScene();
NebulaParticles* nebuleuseParticles();
NebulaWords* nebuleuseWords();
Layer2D* nebuleuseFlash();
