#pragma once

#include <cstdint>

// The classic runtime generator, written out again: the show's numbers from its first state.
class ClassicRand {
  public:
    double next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<double>((state_ >> 16) & 0x7FFF) / 32767.0;
    }
    // The same number as the show's own float draws make it.
    float nextFloat() { return static_cast<float>(next()); }

  private:
    uint32_t state_ = 1;
};
