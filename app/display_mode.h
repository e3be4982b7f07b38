#pragma once

// Shows the demo window full screen in the primary display's first mode of width x height,
// taking a 32-bit mode before a 24-bit one before a 16-bit one, then any other depth: the
// desktop's depth cannot change here, so the colour depth only shapes the GL colour buffer.
// A refused change reports "It's Impossible To change de resolution du con.\n" and tries no
// other mode. False when no mode was applied.
bool setDisplayMode(int width, int height);
// Gives the desktop its own mode back.
void restoreDisplayMode();
