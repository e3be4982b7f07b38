#include "scenes/etoile/scale_echo.h"

#include "effects/blend_mode.h"
#include "engine/material.h"
#include "engine/pipeline.h"
#include "engine/scene.h"

namespace {

constexpr float kLargest = 2.0f;
constexpr float kSmallest = 1.0f;
constexpr float kFastGrowth = 2.0f; // scale per second
constexpr float kSlowGrowth = 1.0f;

// Past the largest size an echo starts again at the object's own size.
float grown(float scale, float amount) {
    scale += amount;
    return scale > kLargest ? kSmallest : scale;
}

} // namespace

ScaleEcho::ScaleEcho(Scene& scene, SceneObject& object) : scene(scene), object(object) {}

void ScaleEcho::drawScaled(float scale, float alpha) {
    object.faces.front().material->colour.a = alpha;
    const Matrix world = object.worldMatrix;
    scaleRotation(object.worldMatrix, scale);
    object.computeWorldPositions();
    // new positions this frame: project them again
    for (Vertex& vertex : object.vertices)
        vertex.frameStamp = kNeverProjected;
    submitObject(scene, object);
    flushRenderer();
    releaseRendererFrame();
    object.worldMatrix = world;
}

void ScaleEcho::draw(float seconds) {
    a = grown(a, kFastGrowth * seconds);
    b = grown(b, kSlowGrowth * seconds);
    if (object.faces.empty() || !object.faces.front().material || !scene.currentCamera) return;
    Material& material = *object.faces.front().material;
    Texture* first = material.texture1;
    Texture* second = material.texture2;
    const int32_t blend = material.blendMode;
    // the slots' references stay with the material while they are borrowed
    material.texture2 = nullptr;
    changeBlendMode(material, kBlendAlphaAdd);
    drawScaled(a, 1.0f - a / 2.0f);
    drawScaled(b, 1.0f - b / 2.0f);
    object.computeWorldPositions();
    material.texture1 = first;
    material.texture2 = second;
    material.colour.a = 1.0f;
    changeBlendMode(material, blend);
}
