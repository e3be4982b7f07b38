#pragma once

// The engine's process-wide state: the screen size, the current scene, the record pools,
// the Renderer and the data side (archive manager, texture cache) it starts and stops.

#include <cstdint>

class Scene;
class RecordPools;

extern int screenWidth;
extern int screenHeight;
extern Scene* currentScene;

// Stores the size, creates the pools, the empty archive manager and the Renderer, resets
// the texture cache state and fills the inverse-square-root table.
void startEngine(float width, float height);
// Frees every texture, the pools, the archive manager and the Renderer.
void stopEngine();
// Makes `scene` current and returns the previous one.
Scene* setCurrentScene(Scene* scene);

// Sorted polygons the Renderer has room for in one frame.
constexpr int kSortedPolygonCapacity = 3500;

// The engine's pools; valid between startEngine and stopEngine.
RecordPools& enginePools();

// 2048 entries: entry i ≈ 1/sqrt of the floats whose bits 20 … 30 are i.
constexpr int kInverseSqrtEntries = 2048;
const float* inverseSqrtTable();
// Approximate 1/sqrt(x) of a positive float through the table.
float tableInverseSqrt(float x);
