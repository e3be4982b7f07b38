#pragma once

// The argument record of Renderer::drawQuad that effects keep: a material and, per corner,
// a colour, a position (0 … 1 across the viewport from its top-left, and a depth) and two
// texture pairs.

#include "engine/math3d.h"

#include <cstdint>

struct Material;

struct ScreenQuad {
    ScreenQuad(Material* material, int32_t value);

    Material* material;
    float colours[4][4];
    float positions[4][3];
    float textureCoordinates[4][4]; // first u, v, second u, v
    int32_t value;                  // kept for the quad's user

    void copyFrom(const ScreenQuad& other) { *this = other; }
    void setColours(float r, float g, float b, float a);
    // pair 0: first texture pair, 1: second.
    void setTextureCoordinates(int corner, int pair, float u, float v);
    void setPosition(int corner, float x, float y, float z);
    void setPosition(int corner, Vec3 position) {
        setPosition(corner, position.x, position.y, position.z);
    }
};
