#pragma once

#include "effects/glide.h"
#include "scenes/scene_protocol.h"

class EffectMaterial;
class EndOverlays;
class FilmNoise;
class Scene;
class TitleSparks;

// Final, set up inside Smile and drawn on top of it, then owning the frame to the end of the
// show. Balls lit by shafts of light, the title in flickering outlines threaded by sparks that
// pulses in and settles, the film grain over all, then the web address, the end scroll and the
// black.
void finalLoad();
void finalSetUp(TaskList* list, int);
void finalMainLoop(TaskList* list, int);
void finalRelease(TaskList* list, int);
SceneState& finalState();

// The scene's objects: the two 3D scenes from load to release, the rest from the set-up to the
// release; null otherwise.
struct FinalObjects {
    Scene* title = nullptr; // "titre.u3d", its outlines and sparks drawn by its callback
    Scene* balls = nullptr; // "boules.u3d", its light shafts drawn by its callback
    TitleSparks* sparks = nullptr;
    EffectMaterial* shafts = nullptr; // "Plam"
    FilmNoise* noise = nullptr;
    EndOverlays* overlays = nullptr;
    // Ramps from 0 to 1 on the cues.
    Glide outlines;  // the title's outlines fade in
    Glide pulse;     // the title pulses in
    Glide light;     // the shafts fade in
    Glide titleBase; // the title settles
};
const FinalObjects& finalObjects();

// The title's opacity for the pulse and base ramps at Clock reading t (seconds): 0.7 at most,
// pulsing twice a second until the base ramp holds it.
float finalTitleOpacity(float pulse, float base, double t);
