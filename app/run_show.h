#pragma once

#include "app/frame_layout.h"
#include "timing/task_list.h"

// Sets everything up, plays the whole show frame by frame until showRunning is cleared,
// and tears the show down again. Called once, from the demo window's first paint.
void runShow();

// The tool mode's moves, between two passes of the frame loop:
// The show as a start at `startSeconds` would give it: everything it holds freed and made again
// from show time 0, played hidden up to there on the step of a later start.
void restartShowAt(double startSeconds);
// On the film clock, from where the show stands to `seconds` (later), played hidden.
void skipShowTo(double seconds);
// The music halted (what the output holds plays out); again from show time `seconds`.
void haltShowMusic();
void restartShowMusic(double seconds);

// The engine's stop, run by the demo window's tear-down after the GL context is gone.
void stopShowEngine();

// The picture the show draws: a film's (the 4:3 picture of its frame, supersampled), else the
// size chosen.
FrameLayout showLayout();

// A task added to the main TaskList right after the first scene's set-up; null in the show.
// Tools and tests draw and drive the frame loop through it.
extern TaskFunction showExtraTask;
