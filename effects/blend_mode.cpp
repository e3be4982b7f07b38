/*
 * Sets the mode first, because registering files the material by it.
 */
#include "effects/blend_mode.h"

#include "engine/material.h"
#include "engine/renderer_instance.h"

void changeBlendMode(Material& material, int32_t mode) {
    material.setBlendMode(mode);
    renderer().registerMaterial(material);
}
