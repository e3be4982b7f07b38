#pragma once

namespace platform {

enum class WindowEvent {
    None,     // nothing was waiting
    Close,    // the window was closed or the program asked to quit
    EscapeUp, // key releases: the demo acts on the release, never the press
    SpaceUp,
    Other,
};

// Takes at most one waiting event and says what it was; returns at once when none waits.
WindowEvent nextWindowEvent();

enum class Key { Escape, Space };

// Queues a key release as if the viewer had made it (tools and tests drive the show so).
void injectKeyRelease(Key key);

} // namespace platform
