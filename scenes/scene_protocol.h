#pragma once

// What every scene has in common: its clock, its private task list and whether it owns the
// frame, the steps of the main-loop frame template, and its place in the show (the table of
// scenes/timeline.h): entering its main loop, ending on time, and handing over to the next
// scene.

#include "timing/task_list.h"

enum class ShowScene : int;

struct SceneState {
    TaskList* privateTasks = nullptr; // owned; the next scene runs here during a cross-over
    bool setUp = false;               // the set-up ran and the release has not yet
    bool firstFrame = false;          // the next main-loop run starts the scene clock
    bool ownsFrame = true;            // false while drawn inside the previous scene's frame
    double lastReading = 0.0;         // Clock reading of the previous frame
    double frameSeconds = 0.0;        // duration of the current frame
};

// Start of a scene's set-up: fresh clock, private list when the scene needs one.
void beginSetUp(SceneState& state, bool withPrivateTasks);
// End of a set-up: the running task gives way to the scene's main loop.
void enterMainLoop(TaskList* list, ShowScene scene);

// Template steps 1-2: the scene clock's frameSeconds.
void tickSceneClock(SceneState& state);
// Template steps 1-3: scene clock, then a cleared frame when the scene owns it.
void beginSceneFrame(SceneState& state);
// Step 5: one pass of the private list, if any.
void runPrivateTasks(SceneState& state);
// Step 6: present when owning the frame, else clear depth for the outer scene.
void endSceneFrame(const SceneState& state);
// Step 7: at or after the scene's end time the main loop ends itself and adds its release.
void endSceneOnTime(TaskList* list, ShowScene scene);

// A scene file that was read whole but lacks what its scene plays (an object it looks up by
// name or by place) ends the show like a damaged file, saying what is missing.
void requireInSceneFile(bool found, const char* path, const char* what);

// The common part of a release: private list (and whatever still runs in it) freed.
void releaseScene(SceneState& state);

// A release frees each object only if it exists, and forgets it.
template <typename T> void destroy(T*& object) {
    delete object;
    object = nullptr;
}

// Cross-over cue: the set-up of `next` goes into the host's private list, and `next` stops
// owning the frame.
void startCrossOver(SceneState& host, ShowScene next);

// The tail of a release given a list: the scene after `released` in the show takes the main
// list. One that comes directly has its set-up task added; one that crossed over has its main
// loop moved from the released scene's private list and owns the frame again. When the cue that
// should have set it up was dropped (a frame jumped over its whole cue window), its set-up runs
// now instead, and adds the main loop itself. Without a list (the end of the show) nothing.
void handOverToNext(TaskList* list, ShowScene released);
