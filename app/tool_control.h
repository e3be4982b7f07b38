#pragma once

#include "platform/events.h"

// The tool mode's choices, apart from what they do to the show.

// Where a seek key sends the show from the shown time `now` (seconds): Left and Right one
// second, Page Up and Page Down ten (Page Down onwards), Home to 0, 1-9 and 0 to the starts of
// the scenes that own the frame in turn (Multi's parts share its start). Always within the
// show: from 0 to the last frame of `frameSeconds`. Negative for a key that is no seek.
double seekTarget(platform::Key key, double now, double frameSeconds);

// A stretch played again and again: [start, end) once both are set and end comes later.
struct ToolLoop {
    double start = -1.0;
    double end = -1.0;
    bool on = false;

    bool set() const { return start >= 0.0 && end > start; }
    // The show at `seconds` goes back to the start.
    bool wrapsAt(double seconds) const { return on && set() && seconds >= end; }
};
