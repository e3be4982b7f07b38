#pragma once

#include "scenes/scene_protocol.h"

// Multi, 138.98 to 164.836: plays one of its sub-scenes Lettres, Etoile and Colonne at a time.
void multiInitialise(TaskList* list, int);
void multiRelease(TaskList* list, int);
// Called by Lettres when a letter has finished: Colonne and Etoile take turns until the next
// beat.
void multiLettresDone();
SceneState& multiState();
