#pragma once

#include "engine/viewport.h"
#include "scenes/scene_protocol.h"

class Layer2D;
class LensFlare;
class NeuronSparks;
class NeuroText;
class NeuroWords;
class PictureStrips;
class Scene;

// Neurones, after Nebuleuse: a network of nerve cells with green impulses running through it,
// text layers and a lens flare; at the end it draws itself in a shrinking window, with Plans,
// set up by its cue, underneath.
void neuronesLoad();
void neuronesSetUp(TaskList* list, int);
void neuronesMainLoop(TaskList* list, int);
void neuronesRelease(TaskList* list, int);
SceneState& neuronesState();

// The scene's objects while they exist (each null otherwise), its jolt and its window.
struct NeuronesObjects {
    Scene* network = nullptr; // read by the load, freed by the release
    NeuroText* text = nullptr;
    LensFlare* flare = nullptr;
    NeuronSparks* sparks = nullptr;
    NeuroWords* words = nullptr;
    PictureStrips* strips = nullptr;
    Layer2D* flash = nullptr;           // the white of Nebuleuse's end, fading away
    Layer2D* black = nullptr;           // fills the window once Plans shows around it
    Layer2D* spinner = nullptr;         // bottom-left corner, over everything
    float shakeX = 0.0f, shakeY = 0.0f; // camera jolt impulses
    Viewport viewport{};                // where Neurones draws: the screen, then a window
};
const NeuronesObjects& neuronesObjects();
