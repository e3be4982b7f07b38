#pragma once

#include "scenes/scene_protocol.h"

// Multi, after Couple: plays one of its parts Lettres, Etoile and Colonne at a time. Lettres
// plays on every beat of "MultiHC"; once its letter has landed, Colonne and Etoile take turns
// until the next beat.
void multiSetUp(TaskList* list, int);
void multiMainLoop(TaskList* list, int);
void multiRelease(TaskList* list, int);
SceneState& multiState();
