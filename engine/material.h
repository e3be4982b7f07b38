#pragma once

// A surface description: colour, up to two textures with their coordinate offsets and
// scales, blend and shading modes. Materials belong to a Scene (found by name) or to the
// effect that made them.

#include "engine/math3d.h"

#include <cstdint>
#include <string>

struct Texture;
struct RenderBucket;

enum BlendMode : int32_t {
    kBlendNone = 0,
    kBlendHole = 1, // alpha-tested ("Trou")
    kBlendAdd = 3,
    kBlendMultiply = 4,
    kBlendAlphaAdd = 5,
    kBlendInverseMultiply = 6,
    kBlendAlpha = 7,
    kBlendDestAdd = 8, // set by program code only
};

enum Shading : int32_t {
    kShadingUnlit = 0, // "Rien"
    kShadingFlat = 2,
    kShadingGouraud = 3,
    kShadingPhong = 4, // drawn like Unlit
};

// One byte of colour: the single-precision value of 1/255.
constexpr float kColourByteScale = 0.003921569f;

struct Material {
    explicit Material(std::string name);
    ~Material(); // releases both texture slots through the texture cache
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    std::string name; // compared byte for byte
    Rgba colour{1, 1, 1, 1};
    Texture* texture1 = nullptr;
    float texture1Offset[2] = {0, 0};
    float texture1Scale[2] = {1, 1};
    int32_t blendMode = kBlendNone;
    Texture* texture2 = nullptr;
    float texture2Offset[2] = {0, 0};
    float texture2Scale[2] = {1, 1};
    int32_t texture2Mode = kBlendNone;
    int32_t twoSided = 0;
    int32_t shading = kShadingFlat;
    int32_t overbright = 1;
    RenderBucket* bucket = nullptr; // the Renderer's state bucket, or none
    Material* next = nullptr;       // link in the owning scene's list

    // Releases a different texture held in the slot, stores the new one (or none) and adds
    // one reference to it.
    void setTexture1(Texture* texture);
    void setTexture2(Texture* texture);
    // Each byte × 1/255, no clamping.
    void setColourBytes(int r, int g, int b, int a);
    // In texels: field = (u / (width − 1), v / (height − 1)) of the slot's texture; nothing
    // changes while the slot is empty.
    void setTexture1Offset(float u, float v);
    void setTexture1Scale(float u, float v);
    void setTexture2Offset(float u, float v);
    void setTexture2Scale(float u, float v);
    void setBlendMode(int32_t mode) { blendMode = mode; }
    void setTexture2Mode(int32_t mode) { texture2Mode = mode; }
    // Every field of `other`, the name included; textures get their own references and the
    // bucket gains one more user.
    void copyFrom(const Material& other);
};
