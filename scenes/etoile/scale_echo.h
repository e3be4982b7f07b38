#pragma once

// Two echoes of an object drawn over it, growing from its size to twice its size (one in half
// a second, one in a second) while they fade from half to no opacity, then starting again.

class Scene;
struct SceneObject;

class ScaleEcho {
  public:
    ScaleEcho(Scene& scene, SceneObject& object);

    // Grows the echoes by `seconds` and draws them, added without the material's second
    // texture. Called from the scene's drawing, after the object itself was drawn in this
    // frame: the echoes keep its lighting, environment coordinates and facing.
    void draw(float seconds);

    Scene& scene;
    SceneObject& object;
    float a = 1.0f; // scale of the fast echo
    float b = 0.5f; // scale of the slow echo

  private:
    void drawScaled(float scale, float alpha);
};
