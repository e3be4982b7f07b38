#pragma once

// Sparks thrown where lightning strikes: they fly out along the bolt, fall under gravity,
// bounce (losing half their speed) off whatever the scene's segment test finds, and fade out
// as short glowing streaks with a bright head. A fixed pool: an emission takes only the free
// sparks there are.

#include "engine/math3d.h"

class Scene;
struct Material;
struct ScreenQuad;

constexpr int kSparkCount = 100;

struct Spark {
    Vec3 velocity{0, 0, 0};
    Vec3 previous{0, 0, 0}; // where the streak's tail is, refreshed every other frame
    Vec3 position{0, 0, 0};
    float life = 0.0f;
    float initialLife = 0.0f;
    int toggle = 0;
    Spark* next = nullptr;
};

class SparkPool {
  public:
    // Sprites are drawn with `material` through `quad` (both the caller's); every spark's
    // toggle is drawn from the show's generator.
    SparkPool(Material& material, ScreenQuad& quad);
    SparkPool(const SparkPool&) = delete;
    SparkPool& operator=(const SparkPool&) = delete;

    // Up to `count` free sparks thrown from `at` around `direction` (unit).
    void emit(int count, Vec3 at, Vec3 direction);
    // Every live spark moved by `seconds` against the scene's geometry; spent ones go free.
    void update(Scene& scene, float seconds);
    // Streaks, then heads, through the current scene's camera.
    void draw();
    int liveCount() const;

    Spark sparks[kSparkCount];
    Spark* freeList = nullptr;
    Spark* liveList = nullptr;

  private:
    Material& material_;
    ScreenQuad& quad_;
};
