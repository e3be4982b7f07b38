#pragma once

#include "scenes/scene_protocol.h"

class GreetingBoard;
class Layer2D;
class MeshRipple;
class ScaleEcho;
class Scene;

// Etoile, a part of Multi, taking turns with Colonne after the letters of Lettres: a star
// rippling outwards with two growing echoes, and the greetings, four logos at every return.
void etoileLoad();
// Called by the Multi set-up with Multi's private list.
void etoileSetUp(TaskList* list, int);
void etoileMainLoop(TaskList* list, int);
void etoileRelease(TaskList* list, int);
// Called by Multi each time it gives Etoile the frame: the next logos, behind a black flash.
void etoileGreetingStep();
SceneState& etoileState();

// The scene's objects while they exist, null otherwise.
Scene* etoileScene();
MeshRipple* etoileRipple();
ScaleEcho* etoileEcho();
GreetingBoard* etoileBoard();
Layer2D* etoileFlash();
