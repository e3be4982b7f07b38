#pragma once

// What every scene benchmark shares: frames that go nowhere, a clock that advances exactly one
// frame of 1/30 s per pass, and the engine on a 1024 x 768 screen with an OpenGL table that
// does nothing and the generated archive open.

#include "data/archive_manager.h"
#include "engine/engine.h"
#include "engine/renderer_instance.h"
#include "timing/clock.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

void clearFrame() {}
void clearDepth() {}
void presentFrame() {}

namespace scene_bench {

constexpr int kRounds = 3;
constexpr int kFps = 30;
constexpr uint64_t kTicksPerSecond = 1000000;

using Stopwatch = std::chrono::steady_clock;

inline uint64_t ticks = 0;
inline uint64_t scriptedFrequency() { return kTicksPerSecond; }
inline uint64_t scriptedCount() { return ticks; }
inline void advanceOneFrame() { ticks += kTicksPerSecond / kFps; }

inline double msSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

// False (with a message) when the archive is missing.
inline bool startBench() {
    startEngine(1024, 768);
    renderer().setGl(nullGlTable());
    if (!archiveManager()->openArchive(ZUMARO_ARCHIVE)) {
        std::fprintf(stderr, "no archive at %s\n", ZUMARO_ARCHIVE);
        return false;
    }
    demoClock.setCounterSource({scriptedFrequency, scriptedCount});
    return true;
}

inline void report(const char* scene, const char* reference, double sceneMs, double referenceMs) {
    std::printf("%-29s %8.3f ms\n", scene, sceneMs);
    std::printf("reference: %-18s %8.3f ms\n", reference, referenceMs);
    std::printf("ratio                         %8.2f\n", sceneMs / referenceMs);
}

} // namespace scene_bench
