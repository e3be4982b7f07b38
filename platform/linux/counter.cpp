/*
 * Reads SDL's performance counter with its ticks per second, and the processor time used by the
 * calling thread alone, in seconds.
 */
#include "platform/counter.h"

#include <SDL.h>

#include <ctime>

namespace platform {

uint64_t counterFrequency() { return SDL_GetPerformanceFrequency(); }
uint64_t counterNow() { return SDL_GetPerformanceCounter(); }

double threadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace platform
