#include "platform/events.h"

#include "platform/windows/demo_window.h"

#include <cctype>

namespace platform {

namespace {

char g_lastOtherKey = 0;
bool g_closeRequested = false;

WindowEvent keyRelease(WPARAM key) {
    switch (key) {
    case VK_ESCAPE:
        return WindowEvent::EscapeUp;
    case VK_SPACE:
        return WindowEvent::SpaceUp;
    default: {
        // Letters and digits as the key's own character, lower case as on the other systems.
        const UINT character = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR);
        g_lastOtherKey = character > 0 && character < 128
                             ? static_cast<char>(std::tolower(static_cast<int>(character)))
                             : 0;
        return WindowEvent::Other;
    }
    }
}

// Makes sure the thread has its message queue, so that a release can be posted to it.
void ensureMessageQueue() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

} // namespace

void noteCloseRequest() { g_closeRequested = true; }

char lastOtherKey() { return g_lastOtherKey; }

WindowEvent nextWindowEvent() {
    g_lastOtherKey = 0;
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return WindowEvent::None;
    if (message.message == WM_QUIT) return WindowEvent::Close;
    const bool keyUp = message.message == WM_KEYUP;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (g_closeRequested) {
        g_closeRequested = false;
        return WindowEvent::Close;
    }
    return keyUp ? keyRelease(message.wParam) : WindowEvent::Other;
}

void injectKeyRelease(Key key) {
    ensureMessageQueue();
    // A message of the thread, as a release in the demo window would be.
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYUP, key == Key::Escape ? VK_ESCAPE : VK_SPACE,
                       0);
}

} // namespace platform
