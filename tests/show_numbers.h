#pragma once

#include <cstdint>

// The show's random generator written out again from its first state, so that tests can work
// out by hand what an effect or scene must have drawn: the classic runtime generator's
// numbers 0 ... 32767, divided by 32767.
class ShowNumbers {
  public:
    double next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<double>((state_ >> 16) & 0x7FFF) / 32767.0;
    }

  private:
    uint32_t state_ = 1;
};
