#pragma once

// A picture and the material of an effect that draws it: the effect owns both, outside any
// scene's material list.

#include <cstdint>

struct Material;
struct Texture;

struct EffectMaterialSpec {
    const char* picture;
    uint32_t textureFlags;
    const char* mask; // a RAW alpha mask for pictures loaded with the Alpha flag, or null
    const char* name;
    int32_t blendMode;
    bool twoSided;
};

class EffectMaterial {
  public:
    // Loads the picture (from an empty base path) and registers the flat-shaded material.
    explicit EffectMaterial(const EffectMaterialSpec& spec);
    ~EffectMaterial();
    EffectMaterial(const EffectMaterial&) = delete;
    EffectMaterial& operator=(const EffectMaterial&) = delete;

    Texture* texture;   // one reference held
    Material* material; // owned
};
