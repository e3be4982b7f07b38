/*
 * Reads the performance counter, its ticks per second, and the processor time the calling thread
 * has used.
 */
#include "platform/counter.h"

#include <windows.h>

namespace platform {

namespace {
// Thread times come in 100-nanosecond units.
constexpr double kThreadTimeUnit = 1e-7;
} // namespace

uint64_t counterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<uint64_t>(frequency.QuadPart);
}

uint64_t counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<uint64_t>(now.QuadPart);
}

double threadProcessorSeconds() {
    FILETIME created, ended, kernel, user;
    // A failed query reads as no time used.
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) return 0.0;
    const auto units = [](const FILETIME& time) {
        // Both halves form one 64-bit count; 2,500,000 units over kernel and user time give 0.25
        // seconds.
        return static_cast<double>(static_cast<uint64_t>(time.dwHighDateTime) << 32 |
                                   time.dwLowDateTime);
    };
    return (units(kernel) + units(user)) * kThreadTimeUnit;
}

} // namespace platform
