#include "app/demo_app.h"

#include "app/capture.h"
#include "app/command_line.h"
#include "app/demo_settings.h"
#include "app/demo_window.h"
#include "app/launcher.h"
#include "platform/display_loss.h"
#include "platform/display_mode.h"
#include "platform/errors.h"
#include "platform/launcher_window.h"
#include "platform/system.h"
#include "timing/music.h"

#include <cstdio>
#include <string>

DemoSettings demoSettings;
RunOptions runOptions;

namespace {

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
    if (!runOptions.captureDir.empty()) {
        // A capture needs no display and must not change one.
        demoSettings.fullScreen = false;
        if (!startCapture(runOptions.captureDir.c_str(), runOptions.captureFps, demoSettings.width,
                          demoSettings.height))
            fatalError(("Cannot create " + runOptions.captureDir).c_str());
    }
    DemoWindow window;
    window.runModal();
    stopCapture();
    return 0;
}
