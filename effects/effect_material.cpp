/*
 * Loads a picture and its optional mask into a flat-shaded material, holding one texture reference
 * from construction until the destructor, which deletes the material before giving that reference
 * back.
 */
#include "effects/effect_material.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "engine/material.h"

EffectMaterial::EffectMaterial(const EffectMaterialSpec& spec) {
    // a material file's "Repertoire" may have left a directory here
    basePath.clear();
    texture = loadJpegTexture(spec.picture, spec.textureFlags);
    texture->addReference();
    // The mask goes into the loaded texture, so the picture must come first.
    if (spec.mask) loadAlphaMask(texture, spec.mask);
    material = new Material(spec.name);
    material->setTexture1(texture);
    material->shading = kShadingFlat;
    material->twoSided = spec.twoSided ? 1 : 0;
    changeBlendMode(*material, spec.blendMode);
}

EffectMaterial::~EffectMaterial() {
    delete material;
    textureCache().release(texture);
}
