#pragma once

// The credits of Plans: a heading, four role captions and the six members' names on the
// right of the screen, and, with the portraits option, each member's portrait on the left
// while that member's name is shown.

class CaptionSet;

// The eleven credits slots (the heading shown at once, gliding in) and the six portraits
// (all hidden), loaded and placed.
CaptionSet* makeCredits();
CaptionSet* makePortraits();

// The moves of one "PlansHC" cue: indices 3, 4, 5, 6, 7, 10, 13 and 14 show and hide roles,
// names and portraits; other indices, and a set that does not exist, are left alone.
void playCreditCue(int index, CaptionSet* credits, CaptionSet* portraits);
