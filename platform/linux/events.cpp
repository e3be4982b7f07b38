/*
 * Turns SDL's event queue into the program's window events, one per call of nextWindowEvent. Key
 * releases count and presses do not: Escape and Space have events of their own, the other keys in
 * the table come as ToolKeyUp. The caller then reads lastKey or lastOtherKey for the details,
 * before asking for the next event. Injected releases go through the same queue and translation.
 */
#include "platform/events.h"

#include <SDL.h>

namespace platform {

namespace {

char g_lastOtherKey = 0;
Key g_lastKey = Key::Escape;

// Every key by its SDL name, in the order of Key.
struct KeyCode {
    Key key;
    SDL_Keycode code;
    SDL_Scancode scancode;
};
constexpr KeyCode kKeyCodes[] = {
    {Key::Escape, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {Key::Space, SDLK_SPACE, SDL_SCANCODE_SPACE},
    {Key::P, SDLK_p, SDL_SCANCODE_P},
    {Key::Left, SDLK_LEFT, SDL_SCANCODE_LEFT},
    {Key::Right, SDLK_RIGHT, SDL_SCANCODE_RIGHT},
    {Key::PageUp, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP},
    {Key::PageDown, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
    {Key::Home, SDLK_HOME, SDL_SCANCODE_HOME},
    {Key::Digit1, SDLK_1, SDL_SCANCODE_1},
    {Key::Digit2, SDLK_2, SDL_SCANCODE_2},
    {Key::Digit3, SDLK_3, SDL_SCANCODE_3},
    {Key::Digit4, SDLK_4, SDL_SCANCODE_4},
    {Key::Digit5, SDLK_5, SDL_SCANCODE_5},
    {Key::Digit6, SDLK_6, SDL_SCANCODE_6},
    {Key::Digit7, SDLK_7, SDL_SCANCODE_7},
    {Key::Digit8, SDLK_8, SDL_SCANCODE_8},
    {Key::Digit9, SDLK_9, SDL_SCANCODE_9},
    {Key::Digit0, SDLK_0, SDL_SCANCODE_0},
    {Key::LoopStart, SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET},
    {Key::LoopEnd, SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {Key::L, SDLK_l, SDL_SCANCODE_L},
    {Key::F1, SDLK_F1, SDL_SCANCODE_F1},
};

// Indexes the table by the enum's value, so a key added to Key needs its row at the same position
// here.
const KeyCode& codeOf(Key key) { return kKeyCodes[static_cast<int>(key)]; }

WindowEvent keyRelease(SDL_Keycode key) {
    if (key == SDLK_ESCAPE) return WindowEvent::EscapeUp;
    if (key == SDLK_SPACE) return WindowEvent::SpaceUp;
    // the tool keys that are characters still say so, for tools that read characters
    g_lastOtherKey = key > 0 && key < 128 ? static_cast<char>(key) : 0;
    // Releasing P leaves 'p' in g_lastOtherKey and Key::P in g_lastKey. A letter outside the
    // table, such as x, leaves its character but comes as Other, with g_lastKey unchanged.
    for (const KeyCode& code : kKeyCodes) {
        if (code.code != key) continue;
        g_lastKey = code.key;
        return WindowEvent::ToolKeyUp;
    }
    return WindowEvent::Other;
}

} // namespace

char lastOtherKey() { return g_lastOtherKey; }

Key lastKey() { return g_lastKey; }

WindowEvent nextWindowEvent() {
    SDL_Event event;
    // Cleared before the poll, so a character never outlives the event it came with.
    g_lastOtherKey = 0;
    if (!SDL_PollEvent(&event)) return WindowEvent::None;
    switch (event.type) {
    case SDL_QUIT:
        return WindowEvent::Close;
    case SDL_WINDOWEVENT:
        return event.window.event == SDL_WINDOWEVENT_CLOSE ? WindowEvent::Close
                                                           : WindowEvent::Other;
    case SDL_KEYUP:
        return keyRelease(event.key.keysym.sym);
    default:
        return WindowEvent::Other;
    }
}

void injectKeyRelease(Key key) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    event.key.keysym.sym = codeOf(key).code;
    event.key.keysym.scancode = codeOf(key).scancode;
    SDL_PushEvent(&event);
}

} // namespace platform
