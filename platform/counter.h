#pragma once

#include <cstdint>

namespace platform {

// The high-resolution counter: ticks per second, and the ticks now.
uint64_t counterFrequency();
uint64_t counterNow();
// Processor time the calling thread has used, in seconds.
double threadProcessorSeconds();

} // namespace platform
