#pragma once

// What every scene has in common: its clock, its private task list and whether it owns the
// frame, plus the steps of the main-loop frame template and of the hand-over to the next
// scene.

#include "timing/task_list.h"

struct SceneState {
    TaskList* privateTasks = nullptr; // owned; the next scene runs here during a cross-over
    bool setUp = false;               // the set-up ran and the release has not yet
    bool firstFrame = false;          // the next main-loop run starts the scene clock
    bool ownsFrame = true;            // false while drawn inside the previous scene's frame
    double lastReading = 0.0;         // Clock reading of the previous frame
    double frameSeconds = 0.0;        // duration of the current frame
};

// Start of a scene's set-up: fresh clock, private list when the scene needs one.
void beginSetUp(SceneState& scene, bool withPrivateTasks);
// End of a set-up: the running task gives way to the main loop.
void enterMainLoop(TaskList* list, const char* name, TaskFunction mainLoop);

// Template steps 1-2: the scene clock's frameSeconds.
void tickSceneClock(SceneState& scene);
// Template steps 1-3: scene clock, then a cleared frame when the scene owns it.
void beginSceneFrame(SceneState& scene);
// Step 5: one pass of the private list, if any.
void runPrivateTasks(SceneState& scene);
// Step 6: present when owning the frame, else clear depth for the outer scene.
void endSceneFrame(const SceneState& scene);
// Step 7: at or after endTime the main loop ends itself and adds its release task.
void endSceneAt(TaskList* list, float endTime, const char* releaseName, TaskFunction release);

// A scene file that was read whole but lacks what its scene plays (an object it looks up by
// name or by place) ends the show like a damaged file, saying what is missing.
void requireInSceneFile(bool found, const char* path, const char* what);

// The common part of a release: private list (and whatever still runs in it) freed.
void releaseScene(SceneState& scene);

// A release frees each object only if it exists, and forgets it.
template <typename T> void destroy(T*& object) {
    delete object;
    object = nullptr;
}

// Cross-over cue: the next scene's set-up goes into the old scene's private list and the next
// scene stops owning the frame.
void startCrossOver(SceneState& host, SceneState& next, const char* setUpName, TaskFunction setUp);

// End of a release with a list: the next scene's main loop moves to the main list and owns the
// frame. When the cue that should have set the next scene up was dropped (a frame jumped over
// its whole cue window), the set-up runs now instead, and adds the main loop itself.
void handOver(TaskList* list, SceneState& next, const char* mainLoopName, TaskFunction mainLoop,
              TaskFunction setUp);
