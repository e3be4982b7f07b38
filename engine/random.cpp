/*
 * Steps one shared 32-bit state by multiply and add, wrapping on overflow, and returns bits 16 to
 * 30.
 */
#include "engine/random.h"

#include <cstdint>

namespace {
constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;
uint32_t g_state = 1;
} // namespace

int showRand() {
    g_state = g_state * kMultiplier + kIncrement;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

void seedShowRand(unsigned seed) { g_state = seed; }
