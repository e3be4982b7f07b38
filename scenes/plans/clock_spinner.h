#pragma once

// The parts of the Plans clock: each turns about its own z axis at a steady speed, as a pure
// function of the clock's reading, and shakes along its own y axis after a beat. The shake
// dies away by a quarter every frame.

#include <vector>

class Scene;
struct SceneObject;

struct SpinningPart {
    SceneObject* object; // the clock scene's
    float speed;         // radians per second
};

class ClockSpinner {
  public:
    // Every top-level object whose first face's material is InverseMultiply turns at 1.25 to
    // 1.65 rad/s (from the show's generator; backwards for the odd objects of the list); one
    // whose material is named "APE" turns backwards at 3.14 rad/s.
    explicit ClockSpinner(Scene& scene);

    // Every part turned to `time` × its speed and shaken by the impulse, then the impulse
    // decays. Draws one number from the generator per part.
    void update(double time);

    std::vector<SpinningPart> parts; // in the order update walks them: the last one found first
    float impulse = 0.0f;            // +1 or -1 on a beat
};
