#pragma once

// The part of a full-screen overlay that exists once for the whole show: its picture, an
// additive unlit material "MatPic1" on it and a screen quad. The show makes them before its
// first scene and releases them after its last; the scenes' overlay objects draw with them.

#include <cstdint>

struct Material;
struct ScreenQuad;
struct Texture;

struct OverlayPicture {
    Texture* texture = nullptr;   // one reference held
    Material* material = nullptr; // owned
    ScreenQuad* quad = nullptr;   // owned, without a material of its own

    // Loads the picture (empty basePath) and makes the material and the quad.
    void create(const char* fileName, uint32_t textureFlags);
    // Frees what exists; a second release does nothing.
    void release();
};
