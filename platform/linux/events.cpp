#include "platform/events.h"

#include <SDL.h>

namespace platform {

namespace {

char g_lastOtherKey = 0;

WindowEvent keyRelease(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return WindowEvent::EscapeUp;
    case SDLK_SPACE:
        return WindowEvent::SpaceUp;
    default:
        g_lastOtherKey = key > 0 && key < 128 ? static_cast<char>(key) : 0;
        return WindowEvent::Other;
    }
}

} // namespace

char lastOtherKey() { return g_lastOtherKey; }

WindowEvent nextWindowEvent() {
    SDL_Event event;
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
    event.key.keysym.sym = key == Key::Escape ? SDLK_ESCAPE : SDLK_SPACE;
    event.key.keysym.scancode = key == Key::Escape ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_SPACE;
    SDL_PushEvent(&event);
}

} // namespace platform
