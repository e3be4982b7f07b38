#pragma once

#include <cstdio>

// --stats: how the shown frames went, per scene that owns the frame (the scene whose main loop
// presents it), printed as a table at the end of the show for a user to paste into a report.

// The scene a presenting task belongs to, or null.
using SceneOfTask = const char* (*)(const char* taskName);

// Starts measuring from now. `processorOnly`: frame times are the processor side alone (a
// capture, whose clock follows the frames and not the wall).
void startFrameStats(bool processorOnly, SceneOfTask sceneOf);
// At a frame's present: closes the frame's work.
void frameFinished();
// After a present and what a capture does with it: the next frame's work starts.
void frameBegins();
// One line per scene, in order of first appearance, then the total.
void printFrameStats(std::FILE* out);
