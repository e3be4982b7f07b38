/*
 * Ties a picture, its additive material and a screen quad into one unit that lives and dies
 * together; the constructor builds them in that order because each needs the one before.
 */
#include "effects/sprite_material.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture_cache.h"
#include "engine/material.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"

SpriteMaterial::SpriteMaterial(const char* name, const char* picture, uint32_t textureFlags,
                               int32_t shading) {
    basePath.clear();
    texture = loadJpegTexture(picture, textureFlags);
    texture->addReference();
    material = new Material(name);
    material->setTexture1(texture);
    material->setBlendMode(kBlendAlphaAdd);
    material->shading = shading;
    renderer().registerMaterial(*material);
    quad = new ScreenQuad(material, 0);
}

SpriteMaterial::~SpriteMaterial() {
    // Torn down from the user to the used: the quad stands on the material, the material on the
    // texture.
    delete quad;
    delete material;
    textureCache().release(texture);
}
