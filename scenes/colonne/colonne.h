#pragma once

#include "scenes/scene_protocol.h"

class ColumnTwist;
class Layer2D;
class Scene;

// Colonne, a part of Multi, taking turns with Etoile after the letters of Lettres: a column
// bent and twisted by five bones, its textures sliding, seen from one of three cameras that
// change at every return.
void colonneLoad();
// Called by the Multi set-up with Multi's private list.
void colonneSetUp(TaskList* list, int);
void colonneMainLoop(TaskList* list, int);
void colonneRelease(TaskList* list, int);
// Called by Multi each time it gives Colonne the frame: the next camera, behind a black flash.
void colonneCameraStep();
SceneState& colonneState();

// The scene's objects while they exist, null otherwise.
Scene* colonneScene();
ColumnTwist* colonneTwist();
Layer2D* colonneFlash();
