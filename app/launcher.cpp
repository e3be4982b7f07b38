/*
 * Runs the launcher window from opening to closing. runLauncher loads the pictures, opens the
 * window and feeds its events one by one to LauncherRun::handle, until that answers Start or Quit.
 * The panel holds the viewer's choices, and each change is drawn by composing a whole new frame
 * over a photograph of the desktop, taken when the launcher is first shown and again when it
 * returns from its icon.
 */
#include "app/launcher.h"

#include "app/launcher_compose.h"
#include "app/launcher_open.h"
#include "app/launcher_panel.h"
#include "app/launcher_pictures.h"
#include "platform/errors.h"
#include "platform/launcher_window.h"
#include "platform/system.h"

namespace {

constexpr const char* kTitle = "Zumaro";

// Callback for the window, which passes back the panel pointer given to openLauncherWindow; true
// only over the skin between buttons.
bool isBody(int x, int y, void* panel) {
    return static_cast<const LauncherPanel*>(panel)->hitTest(x, y) == LauncherAction::Body;
}

// One showing of the launcher: its choices, its picture and the desktop under it.
struct LauncherRun {
    const LauncherPictures& pictures;
    LauncherPanel panel;
    LauncherPicture frame;
    platform::DesktopPhoto desktop;
    bool minimised = false;

    void compose() {
        int left = 0;
        int top = 0;
        platform::launcherPosition(&left, &top);
        composeLauncher(frame, pictures, panel, desktop, left, top);
    }
    void redraw() {
        compose();
        platform::showLauncherFrame(frame.pixels.data());
    }
    // The desktop as it is now under the launcher, then the launcher on top of it.
    void photographAndShow() {
        // The photograph comes first because compose blends the frame over it.
        platform::photographDesktop(desktop);
        compose();
        platform::showLauncher(frame.pixels.data());
    }

    // Start or Quit once the launcher is done, None while it goes on.
    LauncherRequest::Kind handle(const platform::LauncherEvent& event) {
        switch (event.input) {
        case platform::LauncherInput::Closed:
        case platform::LauncherInput::EscapeUp:
            return LauncherRequest::Quit;
        case platform::LauncherInput::PointerMove:
            // Moves with the left button held change no highlight and draw nothing.
            if (event.leftButton) break;
            panel.pointerMoved(event.x, event.y);
            redraw();
            break;
        case platform::LauncherInput::LeftButtonDown: {
            const LauncherRequest request = panel.leftButtonDown(event.x, event.y, event.shift);
            if (request.kind == LauncherRequest::Start || request.kind == LauncherRequest::Quit)
                return request.kind;
            // Any request but Start and Quit ends up here, and the launcher goes on. The redraw
            // shows what the press changed in the panel.
            openForViewer(request);
            redraw();
            break;
        }
        case platform::LauncherInput::Deactivated:
            platform::minimiseLauncher();
            minimised = true;
            break;
        case platform::LauncherInput::Activated:
            // Back from its icon: the desktop may have changed under it.
            if (minimised) photographAndShow();
            minimised = false;
            break;
        case platform::LauncherInput::Moved:
            // Another part of the photograph now lies underneath, so the blend has to be done
            // again at the new position.
            redraw();
            break;
        case platform::LauncherInput::Exposed:
            // Nothing has changed, so the last composed frame is shown again as it is.
            platform::showLauncherFrame(frame.pixels.data());
            break;
        case platform::LauncherInput::None:
            break;
        }
        return LauncherRequest::None;
    }
};

} // namespace

bool runLauncher(DemoSettings& settings) {
    const LauncherPictures pictures = loadLauncherPictures();
    const int width = pictures.skin.width;
    const int height = pictures.skin.height;
    LauncherRun run{pictures, LauncherPanel(pictures.actionMap.data(), width, height), {}, {}};
    // The window keeps the address of run.panel for isBody, so `run` has to stay in place until
    // the window is closed.
    if (!platform::openLauncherWindow(kTitle, width, height, isBody, &run.panel))
        fatalError(platform::lastError());
    run.photographAndShow();
    LauncherRequest::Kind outcome = LauncherRequest::None;
    while (outcome == LauncherRequest::None)
        outcome = run.handle(platform::nextLauncherEvent());
    platform::closeLauncherWindow();
    releaseLauncherArchive();
    // After Quit the caller's settings are left untouched.
    if (outcome == LauncherRequest::Start) run.panel.applySettings(settings);
    return outcome == LauncherRequest::Start;
}
