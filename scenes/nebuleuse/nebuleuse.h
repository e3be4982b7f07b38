#pragma once

#include "scenes/scene_protocol.h"

class Layer2D;
class NebulaParticles;
class NebulaWords;
class Scene;

// Nebuleuse, the opening scene: a nebula of particles around a planet, words drifting in, rays
// and an explosion into white. No load operation: runShow calls the set-up directly with the
// main list, just before the frame loop.
void nebuleuseSetUp(TaskList* list, int);
void nebuleuseMainLoop(TaskList* list, int);
void nebuleuseRelease(TaskList* list, int);
SceneState& nebuleuseState();

// The scene's objects while it exists, null otherwise.
Scene* nebuleuseScene();
NebulaParticles* nebuleuseParticles();
NebulaWords* nebuleuseWords();
Layer2D* nebuleuseFlash();
