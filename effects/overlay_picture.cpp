/*
 * Builds the picture's texture, material and quad in that order and takes them down in reverse.
 */
#include "effects/overlay_picture.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture_cache.h"
#include "effects/blend_mode.h"
#include "engine/material.h"
#include "engine/screen_quad.h"

void OverlayPicture::create(const char* fileName, uint32_t textureFlags) {
    basePath.clear();
    texture = loadJpegTexture(fileName, textureFlags);
    texture->addReference();
    material = new Material("MatPic1");
    material->setTexture1(texture);
    material->shading = kShadingUnlit;
    changeBlendMode(*material, kBlendAlphaAdd);
    quad = new ScreenQuad(nullptr, 0);
}

void OverlayPicture::release() {
    delete quad;
    quad = nullptr;
    delete material;
    material = nullptr;
    // The material points to this texture, so the reference taken in create() goes back only once
    // the material is deleted.
    if (texture) textureCache().release(texture);
    texture = nullptr;
}
