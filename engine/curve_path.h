#pragma once

// A uniform Catmull–Rom path through n points of w floats each, for effects that move
// things along smooth curves. t = 0 is at point 1, t = 1 at point n − 3.

#include <cstdint>
#include <vector>

constexpr uint32_t kMinCurvePoints = 4;

class CurvePath {
  public:
    // Fewer than 4 points are raised to 4; the width is at least 1. Points start at 0.
    CurvePath(uint32_t pointCount, uint32_t width);
    uint32_t pointCount() const { return count_; }
    uint32_t width() const { return width_; }
    // The i-th point's floats, or none when i ≥ pointCount.
    float* point(uint32_t i);
    // Writes width floats at t (0 … 1).
    void evaluate(float t, float* out) const;

  private:
    uint32_t count_;
    uint32_t width_;
    std::vector<float> points_;
};
