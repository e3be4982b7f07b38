#pragma once

#include "scenes/scene_protocol.h"

class EffectMaterial;
class EndOverlays;
class FilmNoise;
class Scene;
class TitleSparks;

// Final, from 164.836 on top of Smile, owning the frame 169.836 to 197.836: the end of the show.
// Balls lit by shafts of light, the title in flickering outlines threaded by sparks that pulses
// in and settles, the film grain over all, then the web address, the end scroll and the black.
void finalLoad();
void finalInitialise(TaskList* list, int);
void finalMainLoop(TaskList* list, int);
void finalRelease(TaskList* list, int);
SceneState& finalState();

// A value that climbs at its speed per second and stops at 1.
struct FinalRamp {
    float value = 0.0f;
    float speed = 0.0f;

    void start(float from, float perSecond) {
        value = from;
        speed = perSecond;
    }
    void advance(float seconds) {
        value += speed * seconds;
        if (value > 1.0f) value = 1.0f;
    }
};

// The scene's objects: the two 3D scenes from load to release, the rest from the set-up to the
// release; null otherwise.
struct FinalObjects {
    Scene* title = nullptr; // "titre.u3d", its outlines and sparks drawn by its callback
    Scene* balls = nullptr; // "boules.u3d", its light shafts drawn by its callback
    TitleSparks* sparks = nullptr;
    EffectMaterial* shafts = nullptr; // "Plam"
    FilmNoise* noise = nullptr;
    EndOverlays* overlays = nullptr;
    FinalRamp outlines;  // the title's outlines fade in
    FinalRamp pulse;     // the title pulses in
    FinalRamp light;     // the shafts fade in
    FinalRamp titleBase; // the title settles
};
const FinalObjects& finalObjects();

// The title's opacity for the pulse and base ramps at Clock reading t (seconds): 0.7 at most,
// pulsing twice a second until the base ramp holds it.
float finalTitleOpacity(float pulse, float base, double t);
