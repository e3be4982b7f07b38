#pragma once

// What every scene benchmark starts from: the engine on a 1024 x 768 screen drawing through
// an OpenGL table that does nothing, the generated archive, and a show clock that moves only
// when the benchmark says, by whole frames, so every round plays the same frames whatever the
// machine's speed.

#include "data/archive_manager.h"
#include "engine/engine.h"
#include "engine/renderer_instance.h"
#include "timing/clock.h"

#include <cstdint>
#include <cstdio>

constexpr uint64_t kScriptedTicksPerSecond = 1000000;
inline uint64_t scriptedTicks = 0;

inline uint64_t scriptedFrequency() { return kScriptedTicksPerSecond; }
inline uint64_t scriptedCount() { return scriptedTicks; }

// The show's clock reads the scripted counter from now on.
inline void useScriptedClock() { demoClock.setCounterSource({scriptedFrequency, scriptedCount}); }
inline void advanceScriptedFrame(int fps) { scriptedTicks += kScriptedTicksPerSecond / fps; }

// The engine started, the archive opened and the scripted clock in use; false (with a message)
// when there is no archive.
inline bool startSceneBench() {
    startEngine(1024, 768);
    renderer().setGl(nullGlTable());
    if (!archiveManager()->openArchive(ZUMARO_ARCHIVE)) {
        std::fprintf(stderr, "no archive at %s\n", ZUMARO_ARCHIVE);
        return false;
    }
    useScriptedClock();
    return true;
}
