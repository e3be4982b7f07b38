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

// The character of the key release the last nextWindowEvent reported as Other ('c', 'p', …;
// 0 for any other event), for tools that take more keys than the show.
char lastOtherKey();

enum class Key { Escape, Space };

// Queues a key release as if the viewer had made it (tools and tests drive the show so).
void injectKeyRelease(Key key);

} // namespace platform
