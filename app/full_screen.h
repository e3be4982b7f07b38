#pragma once

// The demo window full screen in a display mode of the show's size, and back.

// Shows the demo window full screen in the primary display's first mode of width x height,
// taking a 32-bit mode before a 24-bit one before a 16-bit one, then any other depth: the
// desktop's depth cannot change here, so the colour depth only shapes the GL colour buffer.
// A refused change reports "It's Impossible To change de resolution du con.\n" and tries no
// other mode. False when no mode was applied.
bool showFullScreen(int width, int height);
// Leaves full screen: the desktop gets its own mode back.
void leaveFullScreen();
