/*
 * Reads SDL's performance counter; a difference of ticks divided by the frequency gives seconds.
 */
#include "platform/counter.h"

#include <SDL.h>

namespace platform {

uint64_t counterFrequency() { return SDL_GetPerformanceFrequency(); }
uint64_t counterNow() { return SDL_GetPerformanceCounter(); }

} // namespace platform
