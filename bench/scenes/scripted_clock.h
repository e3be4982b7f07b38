#pragma once

// The show's clock for a scene benchmark: it moves only when the benchmark says, by whole
// frames, so every round plays the same frames whatever the machine's speed.

#include "timing/clock.h"

#include <cstdint>

constexpr uint64_t kScriptedTicksPerSecond = 1000000;
inline uint64_t scriptedTicks = 0;

inline uint64_t scriptedFrequency() { return kScriptedTicksPerSecond; }
inline uint64_t scriptedCount() { return scriptedTicks; }

// The show's clock reads the scripted counter from now on.
inline void useScriptedClock() { demoClock.setCounterSource({scriptedFrequency, scriptedCount}); }
inline void advanceScriptedFrame(int fps) { scriptedTicks += kScriptedTicksPerSecond / fps; }
