/*
 * Runs a Clock on a scripted counter and checks the seconds it returns. The file's globals hold
 * the tick rate, the list of counts and the position in it. The two free functions serve them
 * through setCounterSource, which comes before init because init already takes a count. The last
 * test keeps the platform's own counter, so it checks only the order of readings.
 */
#include "timing/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A scripted counter: init reads the first count, each now() the next one.
uint64_t g_frequency = 0;
std::vector<uint64_t> g_counts;
size_t g_next = 0;
uint64_t frequency() { return g_frequency; }
// at() throws when the clock reads more often than the script allows, so an extra read fails the
// test.
uint64_t count() { return g_counts.at(g_next++); }

struct ClockCase {
    const char* what;
    uint64_t frequency;
    std::vector<uint64_t> counts; // the first is read by init
    std::vector<double> readings;
};

constexpr uint64_t kGigahertz = 1000000000ull;
constexpr uint64_t kPerformanceCounter = 3579545ull;

// In the last case the second count wraps past zero, yet the unsigned difference is still
// 1000000000 ticks, so the reading is 1.0.
const ClockCase kClockCases[] = {
    {"readings accumulate differences",
     kGigahertz,
     {1000, 1000 + kGigahertz / 2, 1000 + kGigahertz},
     {0.5, 1.0}},
    {"two readings without ticks between them",
     kPerformanceCounter,
     {7, 7, 7 + kPerformanceCounter},
     {0.0, 1.0}},
    {"a gap of more than 2^32 ticks loses no time", kGigahertz, {0, 5 * kGigahertz}, {5.0}},
    {"counts near the top of 64 bits",
     kGigahertz,
     {UINT64_MAX - kGigahertz / 4, UINT64_MAX - kGigahertz / 4 + kGigahertz},
     {1.0}},
};

} // namespace

TEST(Clock, ReadingsFollowTheCounter) {
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.what);
        g_frequency = c.frequency;
        g_counts = c.counts;
        g_next = 0;
        Clock clock;
        clock.setCounterSource({frequency, count});
        clock.init();
        for (double expected : c.readings)
            EXPECT_NEAR(clock.now(), expected, 1e-12);
    }
}

TEST(Clock, InitKeepsTheSecondsAlreadyCounted) {
    g_frequency = 10;
    // At 10 ticks a second, 0 to 20 gives 2.0; the second init takes 100, and 105 adds 0.5.
    g_counts = {0, 20, 100, 105};
    g_next = 0;
    Clock clock;
    clock.setCounterSource({frequency, count});
    clock.init();
    EXPECT_DOUBLE_EQ(clock.now(), 2.0);
    clock.init(); // reads 100: the 80 ticks before it are not counted
    EXPECT_DOUBLE_EQ(clock.now(), 2.5);
}

TEST(Clock, PlatformCounterNeverGoesBack) {
    Clock clock;
    clock.init();
    double last = clock.now();
    for (int i = 0; i < 1000; ++i) {
        const double reading = clock.now();
        EXPECT_GE(reading, last);
        last = reading;
    }
}
