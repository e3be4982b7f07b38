#pragma once

#include "scenes/scene_protocol.h"

class Layer2D;
class Scene;
struct Glide;

// Lettres, a part of Multi: the title and the group's name, one 3D letter at every beat of
// "MultiHC", each flying in through a zoom blur over picture strips and film grain; at the end
// all the letters, the group's address and a fade to black.
constexpr int kLetterCount = 13;

void lettresLoad();
// Called by the Multi set-up with Multi's private list.
void lettresSetUp(TaskList* list, int);
void lettresMainLoop(TaskList* list, int);
void lettresRelease(TaskList* list, int);
// Called by the main loop, in the middle of its run, when a letter has landed (its zoom is
// over): Multi gives the frame to another part there.
void lettresSetLanding(void (*landed)());
// The beat: the next letter starts.
void lettresNextLetter();
// The last beat: all the letters, a slower zoom that never hands over.
void lettresFinalState();
SceneState& lettresState();

// The scene's objects while they exist, null otherwise (the letter scenes exist from the
// load, the rest from the start).
Scene* lettresLetterScene(int index);
Scene* lettresAllScene();
Layer2D* lettresAddress();
Layer2D* lettresFade();
// The letter shown now (0 ... 12) and its zoom.
int lettresLetterIndex();
const Glide& lettresZoom();
