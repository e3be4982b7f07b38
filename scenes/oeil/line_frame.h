#pragma once

// Oeil's frame of thin golden lines: four horizontal lines low on the screen and five
// vertical ones on its right, each a spline through 13 points that a kick throws towards the
// screen's middle and that drift home again, a sixteenth of the way every frame.

#include "effects/spline_line.h"

#include <array>
#include <vector>

constexpr int kFramePoints = 13;

struct FrameLine {
    FrameLine(bool vertical, float position, float start, float length);

    SplineLine spline;
    bool vertical;
    std::array<Vec3, kFramePoints> home;    // screen fractions, z 0
    std::array<Vec3, kFramePoints> current; // where the kicks left them
};

class LineFrame {
  public:
    LineFrame(); // every line at home

    // Every point a sixteenth of the way home, then every line drawn.
    void update();
    // Every point thrown towards the middle by `strength` (0.5 in the show), with a wobble
    // drawn from the show's generator: two numbers a point, horizontal lines first.
    void kick(float strength);

    std::vector<FrameLine> lines; // the four horizontal ones, then the five vertical ones
};
