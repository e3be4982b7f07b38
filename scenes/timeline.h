#pragma once

// The show as one table: its thirteen scenes in the order they play, each with its times (from
// timing/show_times.h), its four verbs with their task names, and the way it comes to the main
// list. runShow loads, starts and frees the show through it; a scene hands over to the next one
// through it (scene_protocol.h). scenes/README.md tells how a scene is written.

#include "scenes/scene_protocol.h"

#include <cstdio>

// The scenes by their place in the table.
enum class ShowScene : int {
    Nebuleuse,
    Neurones,
    Plans,
    Oeil,
    Cils,
    Ghost,
    Couple,
    Multi,
    Lettres,
    Etoile,
    Colonne,
    Smile,
    Final,
};
constexpr int kShowSceneCount = 13;

// How a scene comes to the main list.
enum class Arrival {
    First,     // runShow calls its set-up with the main list
    Direct,    // the scene before it, released, adds its set-up task to the main list
    CrossOver, // set up and drawn inside the scene before it, whose release moves its main loop
    InMulti,   // one of Multi's parts: Multi sets it up, plays it in its private list, frees it
};

struct ShowSceneRow {
    ShowScene scene;
    const char* name;
    // Show seconds: its set-up (a cross-over's runs inside the scene before it); from `start`
    // it owns the frame (a Multi part takes turns in Multi); at `end` its main loop ends
    // itself and adds its release.
    double setUpTime, start, end;
    void (*load)();        // null: nothing read before the show starts
    const char* setUpTask; // null where the set-up is no task of its own
    TaskFunction setUp;
    const char* mainLoopTask;
    TaskFunction mainLoop;
    const char* releaseTask; // null: its host or the end of the show frees it
    TaskFunction release;
    SceneState& (*state)();
    Arrival arrival;
    int loadRank;    // place among the loads runShow makes before the show, from 1; 0: none
    int releaseRank; // place among the releases runShow makes after the show, from 1
};

// The table, in the order the show plays the scenes.
extern const ShowSceneRow kShowScenes[kShowSceneCount];
inline const ShowSceneRow& showScene(ShowScene scene) {
    return kShowScenes[static_cast<int>(scene)];
}

// Every scene's load, in the order the show has always made them.
void loadShowScenes();
// The first scene's set-up, which puts the first task into the main list.
void startFirstScene(TaskList* mainTasks);
// The scene whose main-loop task bears this name ("NebMainLoop": "Nebuleuse"), or null.
const char* sceneOfMainLoop(const char* taskName);
// Every scene's release without a list, in the order the show has always made them: frees what
// each scene still holds, starts nothing.
void releaseShowScenes();
// The launcher's choice of the members' portraits in the credits (Plans).
void setShowPortraits(bool on);
// The table for a script: one line a scene, its name, start and end.
void printShowScenes(std::FILE* out);
