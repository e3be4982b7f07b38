#pragma once

#include "scenes/scene_protocol.h"

class DriftingWords;
class GlowSprites;
class LashBurst;
class Layer2D;
class Scene;
class TunnelBackdrop;

// Cils, set up by an Oeil cue inside Oeil, drawn under Oeil once another cue resumes it, then
// owning the frame until Ghost, which is set up and drawn under it before: lashes with running
// lights in a scrolling tunnel, pulsing glows and drifting words.
void cilsLoad();
// Not a task of its own: an Oeil cue calls it with Oeil's private list.
void cilsSetUp(TaskList* list, int);
void cilsMainLoop(TaskList* list, int);
void cilsRelease(TaskList* list, int);
SceneState& cilsState();

// The lashes, which Oeil's transition drives before Cils runs on its own: it switches them on,
// glides their opacity, and draws them with the Cils scene current (the scene, once loaded).
Scene* cilsScene();
void cilsLashesEnable();
void cilsLashesGlideAlpha(float from, float to, float seconds);
void cilsLashesUpdate(double time, double seconds);

// The scene's effects while they exist, null otherwise.
LashBurst* cilsLashes();
TunnelBackdrop* cilsBackdrop();
GlowSprites* cilsGlows();
DriftingWords* cilsWords();
Layer2D* cilsBlackLayer();
