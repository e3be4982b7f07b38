#pragma once

namespace platform {

enum class WindowEvent {
    None,     // nothing was waiting
    Close,    // the window was closed or the program asked to quit
    EscapeUp, // key releases: the demo acts on the release, never the press
    SpaceUp,
    ToolKeyUp, // one of the tool mode's keys: lastKey() says which
    Other,
};

// Takes at most one waiting event and says what it was; returns at once when none waits.
WindowEvent nextWindowEvent();

// The character of the key release the last nextWindowEvent reported as Other ('c', 'p', …;
// 0 for any other event), for tools that take more keys than the show.
char lastOtherKey();

// The show's keys, then the tool mode's: pause, seeks, the scenes' starts, the loop, the overlay.
enum class Key {
    Escape,
    Space,
    P,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Digit0,
    LoopStart, // [
    LoopEnd,   // ]
    L,
    F1,
};

// The tool key of the release the last nextWindowEvent reported as ToolKeyUp.
Key lastKey();

// Queues a key release as if the viewer had made it (tools and tests drive the show so).
void injectKeyRelease(Key key);

} // namespace platform
