#include "app/launcher.h"

#include "app/launcher_compose.h"
#include "app/launcher_panel.h"
#include "app/launcher_pictures.h"
#include "platform/desktop_open.h"
#include "platform/errors.h"
#include "platform/launcher_window.h"
#include "platform/system.h"

namespace {

constexpr const char* kTitle = "Zumaro";

bool isBody(int x, int y, void* panel) {
    return static_cast<const LauncherPanel*>(panel)->hitTest(x, y) == LauncherAction::Body;
}

// A page or text that cannot be opened is no concern of the launcher's.
void openForViewer(const LauncherRequest& request) {
    if (request.kind == LauncherRequest::OpenPage) platform::openWithDesktop(request.target);
    if (request.kind == LauncherRequest::OpenText)
        platform::openWithDesktop(platform::programDirectory() + request.target);
}

struct LauncherRun {
    const LauncherPictures& pictures;
    LauncherPanel panel;
    LauncherPicture frame;
    platform::DesktopPhoto desktop;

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
        platform::photographDesktop(desktop);
        compose();
        platform::showLauncher(frame.pixels.data());
    }
};

} // namespace

bool runLauncher(DemoSettings& settings) {
    const LauncherPictures pictures = loadLauncherPictures();
    LauncherRun run{
        pictures,
        LauncherPanel(pictures.actionMap.data(), pictures.skin.width, pictures.skin.height),
        {},
        {}};
    if (!platform::openLauncherWindow(kTitle, pictures.skin.width, pictures.skin.height, isBody,
                                      &run.panel))
        fatalError(platform::lastError());
    run.photographAndShow();

    bool minimised = false;
    LauncherRequest::Kind outcome = LauncherRequest::None;
    while (outcome == LauncherRequest::None) {
        const platform::LauncherEvent event = platform::nextLauncherEvent();
        switch (event.input) {
        case platform::LauncherInput::Closed:
        case platform::LauncherInput::EscapeUp:
            outcome = LauncherRequest::Quit;
            break;
        case platform::LauncherInput::PointerMove:
            if (event.leftButton) break;
            run.panel.pointerMoved(event.x, event.y);
            run.redraw();
            break;
        case platform::LauncherInput::LeftButtonDown: {
            const LauncherRequest request = run.panel.leftButtonDown(event.x, event.y, event.shift);
            openForViewer(request);
            outcome =
                request.kind == LauncherRequest::Start || request.kind == LauncherRequest::Quit
                    ? request.kind
                    : LauncherRequest::None;
            if (outcome == LauncherRequest::None) run.redraw();
            break;
        }
        case platform::LauncherInput::Deactivated:
            platform::minimiseLauncher();
            minimised = true;
            break;
        case platform::LauncherInput::Activated:
            // Back from its icon: the desktop may have changed under it.
            if (minimised) run.photographAndShow();
            minimised = false;
            break;
        case platform::LauncherInput::Moved:
            run.redraw();
            break;
        case platform::LauncherInput::Exposed:
            platform::showLauncherFrame(run.frame.pixels.data());
            break;
        case platform::LauncherInput::None:
            break;
        }
    }
    platform::closeLauncherWindow();
    releaseLauncherArchive();
    if (outcome == LauncherRequest::Start) run.panel.applySettings(settings);
    return outcome == LauncherRequest::Start;
}
