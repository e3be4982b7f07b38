/*
 * Fills in the corner data of a screen quad: a new one is white and covers the whole viewport with
 * each texture once, and the setters then overwrite it in place.
 */
#include "engine/screen_quad.h"

namespace {

constexpr float kQuadDepth = 2.1f;

} // namespace

// Corners run top left, top right, bottom right, bottom left.
ScreenQuad::ScreenQuad(Material* material, int32_t value)
    : material(material), colours{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
      positions{{0, 0, kQuadDepth}, {1, 0, kQuadDepth}, {1, 1, kQuadDepth}, {0, 1, kQuadDepth}},
      textureCoordinates{{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 1}, {0, 1, 0, 1}}, value(value) {}

void ScreenQuad::setColours(float r, float g, float b, float a) {
    for (auto& colour : colours) {
        colour[0] = r;
        colour[1] = g;
        colour[2] = b;
        colour[3] = a;
    }
}

// Corner is 0 to 3; pair 1 lands in elements 2 and 3.
void ScreenQuad::setTextureCoordinates(int corner, int pair, float u, float v) {
    textureCoordinates[corner][pair * 2] = u;
    textureCoordinates[corner][pair * 2 + 1] = v;
}

void ScreenQuad::setPosition(int corner, float x, float y, float z) {
    positions[corner][0] = x;
    positions[corner][1] = y;
    positions[corner][2] = z;
}
