#pragma once

// What a batch of glowing sprites draws with: a picture, an additive material on it and the
// screen quad that carries each sprite's corners.

#include <cstdint>

struct Material;
struct ScreenQuad;
struct Texture;

struct SpriteMaterial {
    // The picture loaded (empty basePath) with `textureFlags`, one reference held; the material
    // `name` on it, AlphaAdd, with `shading`, registered with the renderer.
    SpriteMaterial(const char* name, const char* picture, uint32_t textureFlags, int32_t shading);
    ~SpriteMaterial();
    SpriteMaterial(const SpriteMaterial&) = delete;
    SpriteMaterial& operator=(const SpriteMaterial&) = delete;

    Texture* texture;
    Material* material; // owned
    ScreenQuad* quad;   // owned, on the material
};
