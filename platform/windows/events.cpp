#include "platform/events.h"

#include "platform/windows/demo_window.h"

#include <cctype>

namespace platform {

namespace {

char g_lastOtherKey = 0;
Key g_lastKey = Key::Escape;
bool g_closeRequested = false;

// A release the program makes itself (injectKeyRelease): the key's place in Key, which no
// keyboard layout can change.
constexpr UINT kInjectedRelease = WM_APP + 1;

// Every key, in the order of Key: the keys that type a character by that character (whichever
// key of the viewer's layout makes it, as on the other systems), the others by their virtual key.
struct KeyCode {
    Key key;
    char character; // 0: a key without one
    UINT virtualKey;
};
constexpr KeyCode kKeyCodes[] = {
    {Key::Escape, 0, VK_ESCAPE}, {Key::Space, 0, VK_SPACE}, {Key::P, 'p', 0},
    {Key::Left, 0, VK_LEFT},     {Key::Right, 0, VK_RIGHT}, {Key::PageUp, 0, VK_PRIOR},
    {Key::PageDown, 0, VK_NEXT}, {Key::Home, 0, VK_HOME},   {Key::Digit1, '1', 0},
    {Key::Digit2, '2', 0},       {Key::Digit3, '3', 0},     {Key::Digit4, '4', 0},
    {Key::Digit5, '5', 0},       {Key::Digit6, '6', 0},     {Key::Digit7, '7', 0},
    {Key::Digit8, '8', 0},       {Key::Digit9, '9', 0},     {Key::Digit0, '0', 0},
    {Key::LoopStart, '[', 0},    {Key::LoopEnd, ']', 0},    {Key::L, 'l', 0},
    {Key::F1, 0, VK_F1},
};

// The character a virtual key types on the viewer's layout, lower case; 0 for none.
char characterOf(WPARAM virtualKey) {
    const UINT character = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR);
    return character > 0 && character < 128
               ? static_cast<char>(std::tolower(static_cast<int>(character)))
               : 0;
}

WindowEvent released(const KeyCode& code) {
    // the tool keys that are characters still say so, for tools that read characters
    g_lastOtherKey = code.character;
    if (code.key == Key::Escape) return WindowEvent::EscapeUp;
    if (code.key == Key::Space) return WindowEvent::SpaceUp;
    g_lastKey = code.key;
    return WindowEvent::ToolKeyUp;
}

WindowEvent keyRelease(WPARAM virtualKey) {
    const char character = characterOf(virtualKey);
    for (const KeyCode& code : kKeyCodes)
        if (code.character ? code.character == character : code.virtualKey == virtualKey)
            return released(code);
    g_lastOtherKey = character;
    return WindowEvent::Other;
}

// Makes sure the thread has its message queue, so that a release can be posted to it.
void ensureMessageQueue() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

} // namespace

void noteCloseRequest() { g_closeRequested = true; }

char lastOtherKey() { return g_lastOtherKey; }

Key lastKey() { return g_lastKey; }

WindowEvent nextWindowEvent() {
    g_lastOtherKey = 0;
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return WindowEvent::None;
    if (message.message == WM_QUIT) return WindowEvent::Close;
    if (message.message == kInjectedRelease) return released(kKeyCodes[message.wParam]);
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
    // A message of the thread, in the queue with the window's own.
    PostThreadMessageW(GetCurrentThreadId(), kInjectedRelease, static_cast<WPARAM>(key), 0);
}

} // namespace platform
