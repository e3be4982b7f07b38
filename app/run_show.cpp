#include "app/run_show.h"

#include "app/capture.h"
#include "app/demo_settings.h"
#include "app/demo_window.h"
#include "app/frame_stats.h"
#include "app/gl_setup.h"
#include "app/recording.h"
#include "app/tool_mode.h"
#include "data/archive_manager.h"
#include "data/texture.h"
#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "platform/frame.h"
#include "scenes/timeline.h"
#include "timing/clock.h"
#include "timing/cue_scheduler.h"
#include "timing/music.h"
#include "timing/task_list.h"

#include <cmath>
#include <memory>

TaskFunction showExtraTask = nullptr;

namespace {

// Each step of the show's set-up, frame loop and tear-down has its own place here, in the
// order runShow calls them.

// The 3D engine with the screen size, the picture's; it also creates the empty archive manager.
void startShowEngine() {
    const FrameLayout layout = showLayout();
    startEngine(static_cast<float>(layout.drawnWidth()), static_cast<float>(layout.drawnHeight()));
}
// In 16-bit colour every texture carries an alpha byte and is stored in 16 bits.
void setTextureDepth() {
    if (!demoSettings.trueColour) textureLoadFlags = TextureFlags::HighColour16;
}

// The step of the frames played hidden before a later start, when no capture sets one.
constexpr int kHiddenFramesPerSecond = 30;
// The music started again at a show time comes in at the nearest millisecond.
constexpr int kMusicStepsPerSecond = 1000;

// A show that starts later plays its first part hidden on the film clock, whatever the mode.
void initShowClock() {
    if (runOptions.startSeconds > 0.0 && !onFilmClock()) startFilmClock(kHiddenFramesPerSecond);
    demoClock.init();
}

constexpr const char* kSoundtrack = "Datas/zic/zumaro.mp3";

// The engine's start created the (empty) archive manager. The archive is the one next to the
// program, else an installed program's, else the working directory's (platform::findDataFile);
// one that is there but cut short or damaged says so rather than that it is missing. The
// soundtrack, the largest file by far, inflates on the second core while the GL context is
// made and the scenes load.
void openShowArchive() {
    ArchiveManager* manager = archiveManager();
    if (manager && manager->openArchive(platform::findDataFile("Zumaro.zob"))) {
        manager->unpackAhead(kSoundtrack);
        return;
    }
    if (manager && manager->fault() == ArchiveFault::Damaged)
        fatalError(("Zumaro.zob is damaged (" + manager->damage() + ") !!!").c_str());
    fatalError("Zumaro.ZOB Missing ( like the desert miss the rain....) !!!");
}
void createCues() { cueScheduler = new CueScheduler; }
// Every scene's load, then the two overlays the scenes share.
void loadScenes() {
    loadShowScenes();
    createFilmNoiseOverlay();
    createPictureOverlay();
}
// A capture's soundtrack goes into its directory, next to the frames; a recording's into its
// file, through the sink it chose; a capture in the tool mode's through the tool's sink.
void prepareShowMusic() {
    if (runOptions.silent) {
        setMusicOutput(MusicOutput::Silent);
    } else if (capturing() && runOptions.toolMode()) {
        setMusicSink(toolCaptureSink());
    } else if (capturing() && !recording()) {
        setMusicOutput(MusicOutput::FrameWavFile, runOptions.captureDir + "/output.wav");
    }
    prepareMusic(kSoundtrack, demoSettings.stereo);
}
void passPortraits() { setShowPortraits(demoSettings.showPortraits); }

// The main list, new for every start of the show (the tool mode starts it again).
std::unique_ptr<TaskList> g_tasks;
void setUpFirstScene() {
    g_tasks = std::make_unique<TaskList>();
    mainTaskList = g_tasks.get();
    startFirstScene(mainTaskList);
    if (showExtraTask) mainTaskList->add("ShowExtraTask", showExtraTask);
}

// Hidden frames run every task, cue and set-up (textures are still uploaded), but the frame's
// drawing goes nowhere and the frame operations neither clear nor show anything.
void hideShow(bool hidden) { hideFrames(hidden); }

// The first shown frame of a show that starts later: drawing comes back, a real-time show
// leaves the film clock for the platform's counter, and the music starts where the show stands.
// The music of a show started again is prepared when its picture comes back: the output plays
// out what the old stream left it meanwhile.
bool g_musicToPrepare = false;

void showFromHere() {
    hideShow(false);
    if (g_musicToPrepare) prepareShowMusic();
    g_musicToPrepare = false;
    const int64_t frame = filmFrame();
    const int fps = filmRate();
    if (!capturing()) {
        stopFilmClock();
        demoClock.init();
    }
    startMusic(frame, fps);
}

// The music starts with the show's clock; a later start plays the frames before it hidden and
// starts the music with the first shown frame.
// A capture ends before the frame of --until.
int64_t requestedEndFrame() {
    return capturing() && runOptions.untilSeconds >= 0.0
               ? firstFrameAtOrAfter(runOptions.untilSeconds, filmRate())
               : kNoEndFrame;
}

void startShowAt(double startSeconds) {
    const int64_t endFrame = requestedEndFrame();
    if (startSeconds <= 0.0) {
        setShownFrames(0, endFrame, nullptr);
        startMusic(0, filmRate());
        showStartTime = demoClock.now();
        return;
    }
    showStartTime = demoClock.now();
    hideShow(true);
    setShownFrames(firstFrameAtOrAfter(startSeconds, filmRate()), endFrame, showFromHere);
}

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
void dropTasks() {
    mainTaskList = nullptr;
    g_tasks.reset();
}

// What the show holds while it plays, freed in the order of its end; the music stopped, or
// only halted for a start again.
enum class MusicEnd { Stop, Halt };
void tearDownShowState(MusicEnd music) {
    if (music == MusicEnd::Stop) {
        stopShowMusic();
    } else {
        haltMusic();
    }
    releaseOverlays();
    releaseScenes();
    destroyCues();
    dropTasks();
}

// The show's clock back at 0 as at the program's start: a film from its frame 0, a real-time
// show on the hidden step up to a later start.
void rewindShowClock(double startSeconds) {
    if (capturing()) {
        rewindFilm();
    } else if (startSeconds > 0.0) {
        startFilmClock(kHiddenFramesPerSecond);
    } else {
        stopFilmClock();
    }
    demoClock.elapsed = 0.0;
    demoClock.init();
}

// On the film clock every pass is one frame, so a pass that presented nothing presents the
// picture as it stands, and the clock never stands still.
void finishFilmPass(int64_t framesBefore) {
    if (onFilmClock() && filmFrame() == framesBefore) presentFrame();
}

// A capture writes the frames whose time is below --until (the film refuses the next one
// even in the middle of a pass); a real-time show ends after the pass that reaches it.
void stopAtRequestedTime() {
    if (capturing() ? filmEnded()
                    : runOptions.untilSeconds >= 0.0 && showTime() >= runOptions.untilSeconds)
        showRunning = false;
}

} // namespace

void stopShowEngine() { stopEngine(); }

FrameLayout showLayout() {
    return capturing() ? filmLayout() : wholeFrame(demoSettings.width, demoSettings.height);
}

void restartShowAt(double startSeconds) {
    tearDownShowState(MusicEnd::Halt);
    seedShowRand(1);
    rewindShowClock(startSeconds);
    createCues();
    loadScenes();
    g_musicToPrepare = startSeconds > 0.0;
    if (!g_musicToPrepare) prepareShowMusic();
    passPortraits();
    setUpFirstScene();
    startShowAt(startSeconds);
}

void skipShowTo(double seconds) {
    haltMusic();
    g_musicToPrepare = true;
    hideShow(true);
    setShownFrames(firstFrameAtOrAfter(seconds, filmRate()), requestedEndFrame(), showFromHere);
}

void restartShowMusic(double seconds) {
    prepareShowMusic();
    startMusic(std::llround(seconds * kMusicStepsPerSecond), kMusicStepsPerSecond);
}

void haltShowMusic() { haltMusic(); }

void runShow() {
    // Every run of the show draws the same random sequence, a second run in one process too.
    seedShowRand(1);
    startShowEngine();
    setTextureDepth();
    initShowClock();
    openShowArchive();
    createCues();
    setUpShowGl(showLayout().drawnWidth(), showLayout().drawnHeight());
    loadScenes();
    prepareShowMusic();
    passPortraits();
    setUpFirstScene();
    startShowAt(runOptions.startSeconds);
    if (runOptions.stats) {
        countFrames();
        startFrameStats(capturing(), sceneOfMainLoop);
    }

    if (runOptions.toolMode()) startToolMode();

    // The test comes before each pass, so a pass is never cut in the middle. A pass of the
    // tool mode's pause shows the held picture and leaves the show as it stands.
    while (showRunning) {
        const int64_t framesBefore = filmFrame();
        const bool held = runOptions.toolMode() && toolPassHoldsShow();
        if (!held) {
            tickCues();
            mainTaskList->run();
            pollShowMusic();
        }
        pumpMessage();
        if (held) continue;
        finishFilmPass(framesBefore);
        stopAtRequestedTime();
    }

    hideShow(false); // a show stopped before its first shown frame
    if (runOptions.toolMode()) stopToolMode();
    if (runOptions.stats) printFrameStats(stdout);
    // The demo window's modal run ends when this returns.
    tearDownShowState(MusicEnd::Stop);
}
