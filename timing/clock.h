#pragma once

#include <cstdint>

// Where the clock reads its ticks: the platform's high-resolution counter, or a stand-in
// (the capture mode's frame counter, a test's scripted ticks).
struct CounterSource {
    uint64_t (*frequency)(); // ticks per second
    uint64_t (*count)();
};

// Seconds as a double, accumulated from counter differences. Every time in the show is a
// difference of two readings.
class Clock {
  public:
    // Starts reading from the current counter value; the accumulated seconds are kept.
    void init();
    // Seconds since init, never decreasing. Every call advances the reading.
    double now();

    // Takes effect at the next init.
    void setCounterSource(CounterSource source) { source_ = source; }
    static CounterSource platformCounter();

    double secondsPerTick = 0.0;
    uint64_t lastCount = 0;
    double elapsed = 0.0;

  private:
    CounterSource source_ = platformCounter();
};

// The show's one clock.
extern Clock demoClock;

// The demoClock reading taken right after the music starts: show time is
// demoClock.now() - showStartTime.
extern double showStartTime;

// The frame loop runs while this is set; Escape, closing the window and the last scene
// clear it.
extern bool showRunning;

inline double showTime() { return demoClock.now() - showStartTime; }
