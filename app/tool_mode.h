#pragma once

#include "platform/events.h"
#include "timing/music_sink.h"

// The tool mode (--tool, --keys): pause, seeks, a loop and the timeline on top of the show,
// driven by the viewer's keys and a script's. Everything it does to the show happens between
// two passes of the frame loop, so a pass is never cut in the middle.

// After the show's set-up: the script's keys, the timeline's drawing, a capture's sound file.
void startToolMode();
// Before the show's tear-down: a capture's sound file is finished.
void stopToolMode();
// At the start of each pass: the keys that came, the loop's return. True when the show stands
// still: the pass has shown the held picture and the show must leave everything as it is.
bool toolPassHoldsShow();
// A tool key released by the viewer; it acts at the start of the next pass.
void toolKeyReleased(platform::Key key);
// Where a capture's sound goes in the tool mode: its WAV file, with silence for its pauses.
MusicSink toolCaptureSink();
