#pragma once

// The greetings: 24 logos in fixed places around the screen, shown four at a time, two
// shrinking to their size and two growing to twice it.

#include <array>

class Layer2D;

constexpr int kLogoCount = 24;
constexpr int kLogosPerGroup = 4;

class GreetingBoard {
  public:
    // Every logo picture loaded, added onto the screen, placed and hidden.
    GreetingBoard();
    ~GreetingBoard();
    GreetingBoard(const GreetingBoard&) = delete;
    GreetingBoard& operator=(const GreetingBoard&) = delete;

    // Hides every logo, then shows group `group`: groups 0 to 4 for two seconds each, the
    // sixth for one; later groups show nothing.
    void showGroup(int group);
    // Every logo in order (hidden ones draw nothing).
    void draw(float seconds);

    std::array<Layer2D*, kLogoCount> logos{}; // owned
};
