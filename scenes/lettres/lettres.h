#pragma once

#include "scenes/scene_protocol.h"

// Lettres, a sub-scene of Multi: a letter at every beat of "MultiHC".
void lettresLoad();
// Called by the Multi set-up with Multi's private list.
void lettresStart(TaskList* list, int);
void lettresRelease(TaskList* list, int);
// The beat: the next letter starts.
void lettresNextLetter();
// The last beat: the final state, which never hands over.
void lettresFinalState();
SceneState& lettresState();
