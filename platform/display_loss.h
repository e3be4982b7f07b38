#pragma once

namespace platform {

// What must still happen when the display connection is lost, before the process ends:
// finishing the files being written. It must not touch the display, which is gone.
using DisplayLossHook = void (*)();
void setDisplayLossHook(DisplayLossHook hook);

// From now on, losing the X display ends the process at once: one line on stderr, the hook,
// every audio output closed, exit status 1, and nothing else (the exit handlers would talk to
// the lost display again). Later calls do nothing.
void watchDisplayLoss();

} // namespace platform
