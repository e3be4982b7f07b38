#pragma once

// The three operations with which every scene frame is bracketed.

struct GlTable;

// Clears colour to opaque black and depth to 1.
void clearFrame();
// Clears depth only: what was drawn earlier in the frame stays behind what comes next.
void clearDepth();
// Waits until every drawing is finished, then shows the picture.
void presentFrame();

// Called by presentFrame once the picture is finished and before it is shown (what a buffer
// holds after the swap depends on the driver); null for none. Capture takes its frames here.
using PresentHook = void (*)();
void setPresentHook(PresentHook hook);

// Called by presentFrame on a shown picture before the present hook (a film then takes the
// picture with what it drew); null for none. The tool mode draws its timeline here.
void setTopOfFrameHook(PresentHook hook);

// While hidden, the three operations touch neither the picture nor the screen and the frame's
// drawing goes nowhere, while the rest of the program's GL calls (texture uploads) still reach
// the driver; presentFrame still calls the present hook. Playing the show up to a later start
// time runs this way.
void hideFrames(bool hidden);
bool framesHidden();
// The table a frame's drawing goes through: the program's (gl()), or the null table while
// frames are hidden.
const GlTable& frameGl();
