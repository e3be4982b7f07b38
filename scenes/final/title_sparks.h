#pragma once

// Short glowing curves threading the title: for each letter, sparks that each follow a few of
// its vertices and hop on along the vertex list, fading in over their first seconds.

#include "effects/spline_line.h"

#include <cstdint>
#include <vector>

class Scene;
struct SceneObject;

struct TitleSpark {
    TitleSpark(SceneObject& object, uint32_t start, uint32_t stride, float interval);

    SplineLine line;
    SceneObject* object;
    uint32_t start;  // the vertex the curve starts from
    uint32_t stride; // vertices between its control points, 1 ... 7
    float interval;  // seconds between two hops
    float countdown; // seconds to the next hop

    // One hop: on by one stride, the control points on the vertices from there, a new wait.
    void rethread();
};

class TitleSparks {
  public:
    // Sparks for every top-level object of the title (none for an object without vertices),
    // drawing their starts, strides and intervals from the show's generator.
    explicit TitleSparks(Scene& title);

    // The fade advances; every spark takes the fade's opacity, hops when its wait is over, and
    // is drawn through the current scene's camera.
    void draw(float seconds);

    std::vector<TitleSpark> sparks;
    float fadeRemaining; // seconds of the fade-in still to run
    float fadeTotal;
};
