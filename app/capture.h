#pragma once

// Capture: the show runs on a virtual clock that advances exactly 1/fps seconds per presented
// frame, and every presented frame is written as <dir>/frame_NNNNNN.png (numbered from 0).
// The files depend on nothing but the show, so two runs give the same bytes.

// Creates `dir` when needed and puts the demo clock on the frame counter. Call before the
// clock's init. False when the directory cannot be made.
bool startCapture(const char* dir, int fps, int width, int height);
// Puts the demo clock back on the platform's counter.
void stopCapture();
bool capturing();
// Writes the current picture and advances the virtual clock by one frame.
void captureFrame();
// Frames written so far.
long capturedFrames();
