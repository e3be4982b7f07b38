#include "timing/clock.h"

#include "platform/counter.h"

Clock demoClock;
double showStartTime = 0.0;
bool showRunning = false;

CounterSource Clock::platformCounter() {
    return {platform::counterFrequency, platform::counterNow};
}

void Clock::init() {
    secondsPerTick = 1.0 / static_cast<double>(source_.frequency());
    lastCount = source_.count();
}

double Clock::now() {
    const uint64_t reading = source_.count();
    // The whole 64-bit difference: at 1 GHz, 2^32 ticks pass in 4.3 s, and a long load
    // between two readings must not lose that time.
    const uint64_t ticks = reading - lastCount;
    lastCount = reading;
    elapsed += static_cast<double>(ticks) * secondsPerTick;
    return elapsed;
}
