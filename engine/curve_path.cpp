/*
 * Keeps the points in one flat array, width_ floats each, and evaluates the cubic that runs
 * between the middle two of four neighbouring points.
 */
#include "engine/curve_path.h"

#include <algorithm>

CurvePath::CurvePath(uint32_t pointCount, uint32_t width)
    : count_(std::max(pointCount, kMinCurvePoints)), width_(std::max(width, 1u)),
      points_(static_cast<size_t>(count_) * width_, 0.0f) {}

float* CurvePath::point(uint32_t i) {
    if (i >= count_) return nullptr;
    return &points_[static_cast<size_t>(i) * width_];
}

void CurvePath::evaluate(float t, float* out) const {
    const float span = static_cast<float>(count_ - kMinCurvePoints) * t;
    int segment = static_cast<int>(span);
    // t outside 0 … 1 stays on the end segments rather than reading past the points.
    segment = std::clamp(segment, 0, static_cast<int>(count_ - kMinCurvePoints));
    // With 6 points and t = 0.75, span is 1.5, so segment is 1 and s is 0.5: halfway along the
    // piece from point 2 to point 3. At t = 1, segment is 2 and s is 0, which lands on point 3.
    const float s = span - static_cast<float>(segment);
    const float s2 = s * s, s3 = s2 * s;
    const float w0 = (-s3 + 2 * s2 - s) * 0.5f;
    const float w1 = (3 * s3 - 5 * s2 + 2) * 0.5f;
    const float w2 = (-3 * s3 + 4 * s2 + s) * 0.5f;
    const float w3 = (s3 - s2) * 0.5f;
    const float* p = &points_[static_cast<size_t>(segment) * width_];
    for (uint32_t c = 0; c < width_; ++c)
        out[c] = p[c] * w0 + p[width_ + c] * w1 + p[2 * width_ + c] * w2 + p[3 * width_ + c] * w3;
}
