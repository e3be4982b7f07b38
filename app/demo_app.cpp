/*
 * Takes the program from its arguments to its exit status: options, launcher, start of a film, the
 * show in its window, end of the film. The two globals carry the choices and are complete before
 * the window is made, whose code reads them directly. A film starts before the window runs because
 * its clock must be in place when the show's clock is initialised. A wrong command line gives
 * status 2; a launcher that is left without starting gives 0, and later failures go through
 * fatalError.
 */
#include "app/demo_app.h"

#include "app/capture.h"
#include "app/command_line.h"
#include "app/demo_settings.h"
#include "app/demo_window.h"
#include "app/launcher.h"
#include "app/recording.h"
#include "platform/display_loss.h"
#include "platform/display_mode.h"
#include "platform/errors.h"
#include "platform/launcher_window.h"
#include "platform/system.h"
#include "scenes/timeline.h"
#include "timing/music.h"
#include "timing/show_times.h"

#include <algorithm>
#include <cstdio>
#include <string>

DemoSettings demoSettings;
RunOptions runOptions;

namespace {

// The launcher's sizes are tried first, so the platform is started only for other sizes. If it
// cannot start, the size counts as not allowed.
bool sizeAllowed(int width, int height) {
    if (launcherSize(width, height)) return true;
    if (!platform::startPlatform()) return false;
    int desktopWidth = 0;
    int desktopHeight = 0;
    platform::desktopSize(&desktopWidth, &desktopHeight);
    return width == desktopWidth && height == desktopHeight;
}

// One line for the viewer (and for tests) with what the launcher chose.
void reportChoice(const DemoSettings& settings) {
    std::printf("zumaro: %dx%d, %d-bit colour, %s%s\n", settings.width, settings.height,
                settings.trueColour ? 32 : 16, settings.stereo ? "stereo" : "mono",
                settings.showPortraits ? ", portraits" : "");
    std::fflush(stdout);
}

// The frames from the first at or after --start to the last before --until or the show's end.
int64_t framesToShow(int fps) {
    const double end = runOptions.untilSeconds >= 0.0
                           ? std::min(runOptions.untilSeconds, kShowSeconds)
                           : kShowSeconds;
    // With --start 10 --until 12 at 30 fps this is 360 - 300 = 60 frames: frame 300 is shown,
    // frame 360 is not.
    return std::max<int64_t>(
        firstFrameAtOrAfter(end, fps) - firstFrameAtOrAfter(runOptions.startSeconds, fps), 0);
}

// Valid only after the command line was read, which has by then put the video's own default rate
// into captureFps.
RecordRequest recordRequest() {
    RecordRequest request;
    request.path = runOptions.recordPath;
    request.fps = runOptions.captureFps;
    request.layout = layoutFrame(demoSettings.width, demoSettings.height, runOptions.supersample);
    request.crf = runOptions.crf;
    request.preset = runOptions.preset;
    request.sound = !runOptions.silent;
    request.frames = framesToShow(request.fps);
    return request;
}

} // namespace

int runDemoApp(int argc, const char* const* argv) {
    switch (parseCommandLine(argc, argv, sizeAllowed, demoSettings, runOptions)) {
    case CommandLineResult::ExitOk:
        return 0;
    case CommandLineResult::ExitError:
        return 2;
    case CommandLineResult::Run:
        break;
    }
    // A lost display ends the program where it stands; a WAV file being written is finished.
    platform::setDisplayLossHook(closeMusicFile);
    if (runOptions.launcher && platform::launcherDisplayAvailable()) {
        if (!runLauncher(demoSettings)) return 0;
        reportChoice(demoSettings);
    }
    // A film needs no display and must not change one.
    if (runOptions.offscreen()) demoSettings.fullScreen = false;
    if (!runOptions.captureDir.empty() &&
        !startCapture(runOptions.captureDir.c_str(), runOptions.captureFps, demoSettings.width,
                      demoSettings.height, runOptions.supersample))
        fatalError(("Cannot create " + runOptions.captureDir).c_str());
    std::string error;
    if (!runOptions.recordPath.empty() && !startRecording(recordRequest(), error))
        fatalError(error.c_str());
    DemoWindow window;
    window.runModal();
    // The video is finished while the film is still set up; stopCapture then also takes away the
    // present hook and runs after a show without a film too.
    if (recording() && !finishRecording(error)) fatalError(error.c_str());
    stopCapture();
    return 0;
}
