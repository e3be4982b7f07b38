#pragma once

// The show's one random generator: the classic C runtime's linear congruential
// generator (range 0 ... 32767, first state 1), so every effect draws the same
// sequence on every platform. Nothing else may draw from it out of turn.
constexpr int kShowRandMax = 32767;

int showRand();
void seedShowRand(unsigned seed);

// showRand() / 32767 as a float in [0, 1].
inline float showRandUnit() { return static_cast<float>(showRand()) / kShowRandMax; }
