/*
 * Opens the window, plays the show in it and takes everything down again within one call of
 * runModal. Events come in through pumpMessage, which hands them to the window in g_window while
 * the show is running. Escape and closing only clear showRunning; the teardown waits until runShow
 * has returned.
 */
#include "app/demo_window.h"

#include "app/demo_settings.h"
#include "app/full_screen.h"
#include "app/gl_setup.h"
#include "app/run_show.h"
#include "app/screenshot.h"
#include "app/tool_mode.h"
#include "platform/errors.h"
#include "platform/system.h"
#include "platform/window.h"
#include "timing/clock.h"

namespace {

constexpr int kColourBits = 32;
constexpr int kColourBits16 = 16;
constexpr int kDepthBits = 32;

// Set only while runModal runs. Outside that time pumpMessage still takes an event from the queue
// but drops it.
DemoWindow* g_window = nullptr;

} // namespace

DemoWindow::DemoWindow() { showRunning = false; }

void DemoWindow::runModal() {
    g_window = this;
    initialise();
    paint();
    destroy();
    g_window = nullptr;
}

// The order is fixed: the platform before the window, the window before full screen. The two flags
// are set last, when there is something to paint on.
void DemoWindow::initialise() {
    if (!platform::startPlatform()) fatalError(platform::lastError());
    const platform::WindowRequest request = {"Zumaro", demoSettings.width, demoSettings.height,
                                             demoSettings.trueColour ? kColourBits : kColourBits16,
                                             kDepthBits};
    if (!platform::createWindow(request)) fatalError(platform::lastError());
    if (demoSettings.fullScreen) {
        // Where the display has no mode of the chosen size, the desktop is covered in its
        // own mode and the picture scaled into it.
        if (!showFullScreen(demoSettings.width, demoSettings.height) && !platform::coverDesktop())
            fatalError("imposible to set resolution tonton !");
        platform::showCursor(false);
    }
    startPending = true;
    showRunning = true;
}

// The flag is cleared before the show starts, so one initialise gives at most one show.
void DemoWindow::paint() {
    if (!startPending) return;
    startPending = false;
    runShow();
}

// The GL teardown comes first, while the window still exists, and the window goes last.
void DemoWindow::destroy() {
    tearDownShowGl();
    if (demoSettings.fullScreen) {
        leaveFullScreen();
        platform::showCursor(true);
    }
    stopShowEngine();
    platform::destroyWindow();
}

void DemoWindow::handleEvent(platform::WindowEvent event) {
    switch (event) {
    case platform::WindowEvent::Close:
    case platform::WindowEvent::EscapeUp:
        showRunning = false;
        break;
    case platform::WindowEvent::SpaceUp:
        // a key release, not the press, takes the screenshot
        saveScreenshot(showLayout().drawnWidth(), showLayout().drawnHeight(), screenshotCounter);
        ++screenshotCounter;
        break;
    case platform::WindowEvent::ToolKeyUp:
        if (runOptions.toolMode()) toolKeyReleased(platform::lastKey());
        break;
    case platform::WindowEvent::None:
    case platform::WindowEvent::Other:
        break;
    }
}

void pumpMessage() {
    const platform::WindowEvent event = platform::nextWindowEvent();
    if (g_window) g_window->handleEvent(event);
}
