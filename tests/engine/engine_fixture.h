#pragma once

// A started engine (640 × 480) for the length of one test, and scene files from bytes.

#include "data/byte_source.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/u3d_loader.h"
#include "tools/u3d/u3d_writer.h"

#include <gtest/gtest.h>

constexpr float kTestScreenWidth = 640;
constexpr float kTestScreenHeight = 480;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { startEngine(kTestScreenWidth, kTestScreenHeight); }
    void TearDown() override { stopEngine(); }
};

inline int loadBytes(Scene& scene, const std::vector<uint8_t>& bytes) {
    ByteSource source(bytes.data(), bytes.size());
    return loadSceneFrom(scene, source);
}

inline int loadFile(Scene& scene, const u3d::U3dFile& file) {
    return loadBytes(scene, u3d::writeU3d(file));
}

// Keys of one float, or three equal floats, at the given frames.
inline u3d::Key3 key3(float frame, float x, float y, float z) {
    u3d::Key3 k;
    k.value = {x, y, z};
    k.at.frame = frame;
    return k;
}
