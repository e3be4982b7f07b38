#include "app/run_show.h"

#include "app/capture.h"
#include "app/demo_settings.h"
#include "app/demo_window.h"
#include "app/gl_context.h"
#include "data/archive_manager.h"
#include "data/texture.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/music.h"
#include "timing/task_list.h"

TaskFunction showExtraTask = nullptr;

namespace {

// Each step of the show's set-up, frame loop and tear-down has its own place here, in the
// order runShow calls them. A step whose subsystem is not built yet does nothing.

// The 3D engine with the screen size; it also creates the empty archive manager.
void startShowEngine() {
    startEngine(static_cast<float>(demoSettings.width), static_cast<float>(demoSettings.height));
}
// In 16-bit colour every texture carries an alpha byte and is stored in 16 bits.
void setTextureDepth() {
    if (!demoSettings.trueColour) textureLoadFlags = TextureFlags::HighColour16;
}

// The engine's start created the (empty) archive manager.
void openShowArchive() {
    ArchiveManager* manager = archiveManager();
    if (!manager || !manager->openArchive("Zumaro.zob")) {
        fatalError("Zumaro.ZOB Missing ( like the desert miss the rain....) !!!");
    }
}
// A capture's soundtrack goes into its directory, next to the frames.
void prepareShowMusic() {
    if (runOptions.silent) {
        setMusicOutput(MusicOutput::Silent);
    } else if (capturing()) {
        setMusicOutput(MusicOutput::WavFile, runOptions.captureDir + "/output.wav");
    }
    prepareMusic("Datas/zic/zumaro.mp3", demoSettings.stereo);
}
void createCues() { cueScheduler = new CueScheduler; }
// Every scene's load, then the two overlays the scenes share.
void loadScenes() {
    loadShowScenes();
    createFilmNoiseOverlay();
    createPictureOverlay();
}
void passPortraits() {}
void setUpFirstScene(TaskList& tasks) { startFirstScene(&tasks); }
void startShowMusic() { startMusic(); }

void tickCues() { cueScheduler->tick(showTime()); }
void pollShowMusic() { pollMusic(); }

void stopShowMusic() { stopMusic(); }
void releaseOverlays() {
    releasePictureOverlay();
    releaseFilmNoiseOverlay();
}
void releaseScenes() { releaseShowScenes(); }
void destroyCues() {
    delete cueScheduler;
    cueScheduler = nullptr;
}

// A capture is a film: every pass is one frame of it, so a pass that presented nothing
// presents the picture as it stands, and the virtual clock never stands still.
void finishCapturedPass(long framesBefore) {
    if (capturing() && capturedFrames() == framesBefore) presentFrame();
}

void stopAtRequestedTime() {
    if (runOptions.untilSeconds >= 0.0 && showTime() >= runOptions.untilSeconds)
        showRunning = false;
}

} // namespace

void stopShowEngine() { stopEngine(); }

void runShow() {
    // Every run of the show draws the same random sequence, a second run in one process too.
    seedShowRand(1);
    TaskList tasks;
    mainTaskList = &tasks;
    startShowEngine();
    setTextureDepth();
    demoClock.init();
    openShowArchive();
    prepareShowMusic();
    createCues();
    createGlContext(demoSettings.width, demoSettings.height);
    loadScenes();
    passPortraits();
    setUpFirstScene(tasks);
    if (showExtraTask) tasks.add("ShowExtraTask", showExtraTask);
    startShowMusic();
    showStartTime = demoClock.now();

    // The test comes before each pass, so a pass is never cut in the middle.
    while (showRunning) {
        const long framesBefore = capturedFrames();
        tickCues();
        tasks.run();
        pollShowMusic();
        pumpMessage();
        finishCapturedPass(framesBefore);
        stopAtRequestedTime();
    }

    stopShowMusic();
    releaseOverlays();
    releaseScenes();
    destroyCues();
    // The demo window's modal run ends when this returns; the list goes with this scope.
    mainTaskList = nullptr;
}
