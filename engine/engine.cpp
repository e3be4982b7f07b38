#include "engine/engine.h"

#include "data/data_state.h"
#include "engine/pipeline.h"
#include "engine/record_pools.h"

#include <cmath>
#include <cstring>

int screenWidth = 0;
int screenHeight = 0;
Scene* currentScene = nullptr;

namespace {
RecordPools* g_pools = nullptr;
float g_inverseSqrt[kInverseSqrtEntries];

constexpr int kMantissaBits = 20;         // entry i covers the floats with bits 20 … 30 = i
constexpr uint32_t kEntrySpan = 0xFFFFFu; // the largest low part under one entry
constexpr uint32_t kEntryMask = 0x7FFu;

float floatFromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Entry i = 1 / sqrt of the mean of the smallest and largest float of its range, computed
// in double and rounded once.
void fillInverseSqrtTable() {
    for (uint32_t i = 0; i < kInverseSqrtEntries; ++i) {
        const double a = floatFromBits(i << kMantissaBits);
        const double b = floatFromBits((i << kMantissaBits) | kEntrySpan);
        const double mean = (a + b) / 2;
        g_inverseSqrt[i] = (a == 0 && b == 0) ? 0.0f : static_cast<float>(1.0 / std::sqrt(mean));
    }
}
} // namespace

void startEngine(float width, float height) {
    screenWidth = static_cast<int>(width);
    screenHeight = static_cast<int>(height);
    currentScene = nullptr;
    g_pools = new RecordPools();
    startDataFiles();
    createRenderer(kSortedPolygonCapacity);
    fillInverseSqrtTable();
}

void stopEngine() {
    stopDataFiles();
    destroyRenderer();
    delete g_pools;
    g_pools = nullptr;
}

Scene* setCurrentScene(Scene* scene) {
    Scene* previous = currentScene;
    currentScene = scene;
    return previous;
}

RecordPools& enginePools() { return *g_pools; }

const float* inverseSqrtTable() { return g_inverseSqrt; }

float tableInverseSqrt(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return g_inverseSqrt[(bits >> kMantissaBits) & kEntryMask];
}
