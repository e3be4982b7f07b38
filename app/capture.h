#pragma once

#include "app/frame_layout.h"

#include <cstdint>
#include <limits>

// The show as a film. On the film clock, the show's clock advances exactly 1/fps seconds per
// presented frame, so frame k is the picture presented when the clock reads k/fps seconds and
// covers show time [k/fps, (k + 1)/fps). Capture writes every shown frame as
// <dir>/frame_NNNNNN.png, NNNNNN being k for a show played straight through (the tool mode's
// pauses and seeks write theirs in the order shown, numbered on); the files depend on nothing
// but the show, so two runs give the same bytes.

// Puts the demo clock on the film's frames. Call before the clock's init.
void startFilmClock(int fps);
// Presented frames are counted (and measured for --stats), with or without the film clock.
void countFrames();
// What a film does with each shown frame, numbered k: RGB, rows top first, the size of the
// film's frame. It ends the process with a report when the frame cannot be kept.
using FrameWriter = void (*)(int64_t number, const uint8_t* rgb);
// Starts the film clock with every shown frame drawn as `layout` says (the show draws the
// layout's picture; the film reads it back, filters it down and puts it between its bars)
// and handed to `writer`.
void startFilm(int fps, const FrameLayout& layout, FrameWriter writer);
// Creates `dir` when needed and starts the film with every shown frame written there, each
// width x height, the show's 4:3 picture drawn `supersample` times larger. False when the
// directory cannot be made.
bool startCapture(const char* dir, int fps, int width, int height, int supersample = 1);
// Puts the demo clock back on the platform's counter (from its next init); frames are still
// counted.
void stopFilmClock();
// Ends the film: the platform's counter again, and presented frames are no longer counted.
void stopCapture();
// A film writes its frames (a capture, a recording).
bool capturing();
bool onFilmClock();
int filmRate();
// The film's frame and picture while capturing.
const FrameLayout& filmLayout();

// The frames [firstShown, endFrame) are shown: the ones before are played hidden (neither
// drawn, written nor heard), and presenting endFrame ends the show instead. `onFirstShown`
// runs right after the last hidden frame was presented, before anything of the first shown
// frame is drawn.
constexpr int64_t kNoEndFrame = std::numeric_limits<int64_t>::max();
void setShownFrames(int64_t firstShown, int64_t endFrame, void (*onFirstShown)());
// The number of the next frame: frames presented so far, hidden ones included.
int64_t filmFrame();
// The film's own time: its next written frame's number over its rate (the show time of that
// frame, for a show played straight through).
double filmSeconds();
// The show starts again from frame 0 (the demo clock's next init reads from there); frames
// already written stay, and the next written frame follows them.
void rewindFilm();
// While held, every presented frame is the show standing still: it is written as the next frame
// of the film (a film is told with `onHeldFrame` after each, for the sound of a pause), and the
// show's clock does not move.
void holdFilm(bool held, void (*onHeldFrame)() = nullptr);
// The next frame is the end frame.
bool filmEnded();
// Frames written so far.
long capturedFrames();

// The first frame whose time k/fps is at or after `seconds` (a time given in decimal digits
// counts as exact: 52.8 s at 30 fps is frame 1584).
int64_t firstFrameAtOrAfter(double seconds, int fps);
