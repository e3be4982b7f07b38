/*
 * Keeps a material's two texture slots in step with the texture references they hold, and turns
 * bytes and texels into the fractions the fields store. The setters and copyFrom change slots
 * through fillSlot, and the destructor releases what is still held. Texel offsets and scales are
 * divided by the size of the slot's current texture, so the texture has to be set first.
 */
#include "engine/material.h"

#include "data/texture_cache.h"
#include "engine/pipeline.h"

#include <algorithm>
#include <utility>

namespace {
// Puts `texture` into `slot`: a different texture held there is released first, and the
// new one (if any) gains a reference.
void fillSlot(Texture*& slot, Texture* texture) {
    if (slot && slot != texture) textureCache().release(slot);
    slot = texture;
    if (texture) texture->addReference();
}

// Texel values as fractions of the slot's texture, written only when the slot is filled.
void setTexelPair(const Texture* texture, float field[2], float u, float v) {
    // The stored fraction is not recomputed when the slot later receives a texture of another
    // size.
    if (!texture) return;
    // In a texture 257 texels wide, u = 64 is stored as 64 / 256 = 0.25.
    field[0] = u / static_cast<float>(texture->width - 1);
    field[1] = v / static_cast<float>(texture->height - 1);
}
} // namespace

Material::Material(std::string materialName) : name(std::move(materialName)) {}

Material::~Material() {
    if (texture1) textureCache().release(texture1);
    if (texture2) textureCache().release(texture2);
}

void Material::setTexture1(Texture* texture) { fillSlot(texture1, texture); }
void Material::setTexture2(Texture* texture) { fillSlot(texture2, texture); }

void Material::setColourBytes(int r, int g, int b, int a) {
    colour = {static_cast<float>(r) * kColourByteScale, static_cast<float>(g) * kColourByteScale,
              static_cast<float>(b) * kColourByteScale, static_cast<float>(a) * kColourByteScale};
}

void Material::setTexture1Offset(float u, float v) { setTexelPair(texture1, texture1Offset, u, v); }
void Material::setTexture1Scale(float u, float v) { setTexelPair(texture1, texture1Scale, u, v); }
void Material::setTexture2Offset(float u, float v) { setTexelPair(texture2, texture2Offset, u, v); }
void Material::setTexture2Scale(float u, float v) { setTexelPair(texture2, texture2Scale, u, v); }

void Material::copyFrom(const Material& other) {
    // Copying onto itself would add texture references and a bucket user for a material that
    // already has its own.
    if (&other == this) return;
    name = other.name;
    colour = other.colour;
    setTexture1(other.texture1);
    // These are fractions already; the texel setter would divide them a second time.
    std::copy_n(other.texture1Offset, 2, texture1Offset);
    std::copy_n(other.texture1Scale, 2, texture1Scale);
    blendMode = other.blendMode;
    setTexture2(other.texture2);
    std::copy_n(other.texture2Offset, 2, texture2Offset);
    std::copy_n(other.texture2Scale, 2, texture2Scale);
    texture2Mode = other.texture2Mode;
    twoSided = other.twoSided;
    shading = other.shading;
    overbright = other.overbright;
    // The bucket is shared with `other`, while `next` is not copied, so this material keeps its
    // own list link.
    bucket = other.bucket;
    if (bucket) addBucketUser(bucket);
}
