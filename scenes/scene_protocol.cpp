#include "scenes/scene_protocol.h"

#include "platform/errors.h"
#include "platform/frame.h"
#include "timing/clock.h"

#include <string>

void beginSetUp(SceneState& scene, bool withPrivateTasks) {
    if (withPrivateTasks && !scene.privateTasks) scene.privateTasks = new TaskList;
    scene.setUp = true;
    scene.firstFrame = true;
}

void enterMainLoop(TaskList* list, const char* name, TaskFunction mainLoop) {
    list->killCurrent();
    list->add(name, mainLoop);
}

void tickSceneClock(SceneState& scene) {
    if (scene.firstFrame) {
        scene.lastReading = demoClock.now();
        scene.firstFrame = false;
    }
    scene.frameSeconds = demoClock.now() - scene.lastReading;
    scene.lastReading = demoClock.now();
}

void beginSceneFrame(SceneState& scene) {
    tickSceneClock(scene);
    if (scene.ownsFrame) clearFrame();
}

void runPrivateTasks(SceneState& scene) {
    if (scene.privateTasks) scene.privateTasks->run();
}

void endSceneFrame(const SceneState& scene) {
    if (scene.ownsFrame) {
        presentFrame();
    } else {
        clearDepth();
    }
}

void endSceneAt(TaskList* list, float endTime, const char* releaseName, TaskFunction release) {
    if (showTime() < endTime) return;
    list->killCurrent();
    list->add(releaseName, release);
}

void requireInSceneFile(bool found, const char* path, const char* what) {
    if (found) return;
    fatalError((std::string("Damaged scene file ") + path + " (no " + what + ") !!!").c_str());
}

void releaseScene(SceneState& scene) {
    delete scene.privateTasks;
    scene.privateTasks = nullptr;
    scene.setUp = false;
    scene.ownsFrame = true;
}

void startCrossOver(SceneState& host, SceneState& next, const char* setUpName, TaskFunction setUp) {
    if (!host.privateTasks) return;
    host.privateTasks->add(setUpName, setUp);
    next.ownsFrame = false;
}

void handOver(TaskList* list, SceneState& next, const char* mainLoopName, TaskFunction mainLoop,
              TaskFunction setUp) {
    list->killCurrent();
    next.ownsFrame = true;
    if (next.setUp) {
        list->add(mainLoopName, mainLoop);
    } else {
        setUp(list, 0);
    }
}
