#pragma once

#include <cstdint>

namespace platform {

// The high-resolution counter: ticks per second, and the ticks now.
uint64_t counterFrequency();
uint64_t counterNow();

} // namespace platform
