#pragma once

// Lighting on the processor, in object space: flat faces get one lit colour each, Gouraud
// vertices one colour each, from the scene's ambient colour and its point lights with an
// optional linear fall-off. Colours are not clamped: above 1.0 feeds the overbright pass.

class Scene;
struct SceneObject;

// The object's static lighting array from the lights as they are now.
void bakeStaticLighting(const Scene& scene, SceneObject& object);
