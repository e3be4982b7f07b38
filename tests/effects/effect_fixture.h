#pragma once

// A started 640 x 480 engine whose renderer records its GL calls, with an archive holding small
// stand-ins for every picture the shared effects open, and what the tests read back from the
// recorded calls.

#include "tests/pipeline/recording_gl.h"
#include "tests/show_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EffectTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// A corner sent as glVertex4 (textured emitters), in screen fractions from the top-left.
struct DrawnCorner {
    float x, y;
};
std::vector<DrawnCorner> drawnCorners();
// Batches opened since the last clear: quads ("begin GL_TRIANGLES") or lines ("begin GL_LINES").
int batchesOf(const std::string& primitive);
// The values after the call's name, for every recorded call that starts with `prefix`.
std::vector<std::vector<float>> recordedValues(const std::string& prefix);
