/*
 * Keeps a layer's centre, scale, opacity and angle as plain numbers and turns them into four quad
 * corners and a material colour at each draw. The glide methods set a value, its target, its speed
 * and a flag bit; draw advances the values whose bits are set, then writes the colour and corners
 * and submits the quad. The displayed size is base size times scale: the picture or its texture
 * window sets the base, while the display setters and scale glides change only the scale.
 */
#include "effects/layer2d.h"

#include "data/archive_manager.h"
#include "data/file_loaders.h"
#include "data/texture_cache.h"
#include "effects/glide.h"
#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"
#include "platform/errors.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kLayerDepth = 2.1f;

// Each glide of a layer runs while its flag bit is set.
void startGlide(float& value, float& target, float& speed, uint32_t& flags, uint32_t bit,
                float from, float to, float duration) {
    if (startGliding(value, target, speed, from, to, duration)) {
        flags |= bit;
    } else {
        // Clearing the bit matters when an earlier glide of the same value is still running:
        // otherwise it would go on after the value has been put on its new target.
        flags &= ~bit;
    }
}

void advanceGlide(float& value, float target, float speed, uint32_t& flags, uint32_t bit,
                  float step) {
    if ((flags & bit) && !glideOn(value, target, speed, step)) flags &= ~bit;
}

} // namespace

// The quad is built on the material, which works because the header declares material before quad;
// members are initialised in declaration order.
Layer2D::Layer2D() : material(new Material("Tivra")), quad(new ScreenQuad(material, 0)) {}

Layer2D::Layer2D(const char* fileName, uint32_t textureFlags, float givenWidth, float givenHeight)
    : Layer2D() {
    basePath.clear();
    texture = loadJpegTexture(fileName, textureFlags);
    // This reference is the one releaseTexture gives back, as long as the borrowed bit is clear.
    texture->addReference();
    material->setTexture1(texture);
    sizeFromPicture(givenWidth, givenHeight);
}

Layer2D::~Layer2D() {
    delete quad;
    delete material;
    releaseTexture();
}

void Layer2D::releaseTexture() {
    if (texture && !(flags & kLayerBorrowedTexture)) textureCache().release(texture);
    texture = nullptr;
}

void Layer2D::sizeFromPicture(float givenWidth, float givenHeight) {
    // A zero picks the picture's own size, so a 320 x 240 picture gives base sizes of 0.5 and 0.5.
    // The texture must be set before this runs with a zero.
    width = givenWidth != 0.0f ? givenWidth : static_cast<float>(texture->width);
    height = givenHeight != 0.0f ? givenHeight : static_cast<float>(texture->height);
    baseWidth = width / kVirtualScreenWidth;
    baseHeight = height / kVirtualScreenHeight;
}

void Layer2D::setMask(const char* fileName) {
    if (!texture) return;
    if (loadAlphaMask(texture, fileName) == 0) {
        showError("Impossible to Open mask %s !! Fucking Fucker.", fileName);
    }
}

void Layer2D::shareTexture(Texture* shared, float givenWidth, float givenHeight) {
    // In a direct call this runs before the borrowed bit is set, so a texture the layer owned
    // until now is still released.
    releaseTexture();
    texture = shared;
    flags |= kLayerBorrowedTexture;
    material->setTexture1(shared);
    sizeFromPicture(givenWidth, givenHeight);
}

void Layer2D::copyFrom(const Layer2D& other) {
    flags = other.flags;
    material->copyFrom(*other.material);
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i < 4; ++i) {
            quad->colours[corner][i] = other.quad->colours[corner][i];
            quad->textureCoordinates[corner][i] = other.quad->textureCoordinates[corner][i];
        }
        for (int i = 0; i < 3; ++i)
            quad->positions[corner][i] = other.quad->positions[corner][i];
    }
    // This follows the flags copy, which could otherwise wipe the borrowed bit. It also recomputes
    // the base sizes from the full width and height, so they are copied again below to keep the
    // other layer's texture window.
    shareTexture(other.texture, other.width, other.height);
    x = other.x;
    y = other.y;
    targetX = other.targetX;
    targetY = other.targetY;
    speedX = other.speedX;
    speedY = other.speedY;
    baseWidth = other.baseWidth;
    baseHeight = other.baseHeight;
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    targetScaleX = other.targetScaleX;
    targetScaleY = other.targetScaleY;
    speedScaleX = other.speedScaleX;
    speedScaleY = other.speedScaleY;
    alpha = other.alpha;
    targetAlpha = other.targetAlpha;
    speedAlpha = other.speedAlpha;
}

// x and y are the layer's centre, so the corner is converted with the scale of this moment: with a
// displayed width of 0.5, left 0.1 gives x = 0.35. Set the size first, since a later scale change
// grows the layer around its centre.
void Layer2D::placeCorner(float left, float top) {
    x = left + scaleX * baseWidth / 2.0f;
    y = top + scaleY * baseHeight / 2.0f;
}

void Layer2D::setDisplaySize(float s) {
    setDisplayWidth(s);
    setDisplayHeight(s);
}

// With a base width of 0.4, s = 1 gives a scale of 2.5. The base must not be zero, and setting a
// texture window afterwards changes the displayed size again.
void Layer2D::setDisplayWidth(float s) { scaleX = s / baseWidth; }
void Layer2D::setDisplayHeight(float s) { scaleY = s / baseHeight; }

// Both edges are included: columns 0 to 63 make 64 pixels, a base width of 0.1. Coordinates divide
// by the last column, so column 255 of 256 maps to 1; the picture must be more than one pixel wide
// and high. Swapped edges mirror the picture and keep the size positive.
void Layer2D::setPixelWindow(float left, float right, float top, float bottom) {
    baseWidth = (std::fabs(right - left) + 1.0f) / kVirtualScreenWidth;
    baseHeight = (std::fabs(bottom - top) + 1.0f) / kVirtualScreenHeight;
    const float lastColumn = width - 1.0f;
    const float lastRow = height - 1.0f;
    setTextureWindowCorners(left / lastColumn, right / lastColumn, top / lastRow, bottom / lastRow);
}

// A span of 2 over a 256-pixel-wide picture gives a base width of 512 / 640 = 0.8, so each repeat
// keeps its natural size.
void Layer2D::setTextureWindow(float leftS, float rightS, float topT, float bottomT) {
    baseWidth = std::fabs(rightS - leftS) * width / kVirtualScreenWidth;
    baseHeight = std::fabs(bottomT - topT) * height / kVirtualScreenHeight;
    setTextureWindowCorners(leftS, rightS, topT, bottomT);
}

// The corners run top left, top right, bottom right, bottom left, the order writeCorners uses for
// an unrotated layer.
void Layer2D::setTextureWindowCorners(float leftS, float rightS, float topT, float bottomT) {
    quad->setTextureCoordinates(0, 0, leftS, topT);
    quad->setTextureCoordinates(1, 0, rightS, topT);
    quad->setTextureCoordinates(2, 0, rightS, bottomT);
    quad->setTextureCoordinates(3, 0, leftS, bottomT);
}

void Layer2D::fadeAlpha(float from, float to, float duration) {
    startGlide(alpha, targetAlpha, speedAlpha, flags, kLayerFading, from, to, duration);
}
void Layer2D::glideX(float from, float to, float duration) {
    startGlide(x, targetX, speedX, flags, kLayerGlidingX, from, to, duration);
}
void Layer2D::glideY(float from, float to, float duration) {
    startGlide(y, targetY, speedY, flags, kLayerGlidingY, from, to, duration);
}
void Layer2D::glideScaleX(float from, float to, float duration) {
    startGlide(scaleX, targetScaleX, speedScaleX, flags, kLayerGlidingScaleX, from, to, duration);
}
void Layer2D::glideScaleY(float from, float to, float duration) {
    startGlide(scaleY, targetScaleY, speedScaleY, flags, kLayerGlidingScaleY, from, to, duration);
}
void Layer2D::glideScale(float from, float to, float duration) {
    glideScaleX(from, to, duration);
    glideScaleY(from, to, duration);
}
void Layer2D::glideAngle(float from, float to, float duration) {
    startGlide(angle, targetAngle, speedAngle, flags, kLayerGlidingAngle, from, to, duration);
}

void Layer2D::advance(float step) {
    advanceGlide(alpha, targetAlpha, speedAlpha, flags, kLayerFading, step);
    advanceGlide(x, targetX, speedX, flags, kLayerGlidingX, step);
    advanceGlide(y, targetY, speedY, flags, kLayerGlidingY, step);
    advanceGlide(scaleX, targetScaleX, speedScaleX, flags, kLayerGlidingScaleX, step);
    advanceGlide(scaleY, targetScaleY, speedScaleY, flags, kLayerGlidingScaleY, step);
    advanceGlide(angle, targetAngle, speedAngle, flags, kLayerGlidingAngle, step);
}

void Layer2D::writeCorners(float hw, float hh) {
    if (angle == 0.0f) {
        quad->setPosition(0, x - hw, y - hh, kLayerDepth);
        quad->setPosition(1, x + hw, y - hh, kLayerDepth);
        quad->setPosition(2, x + hw, y + hh, kLayerDepth);
        quad->setPosition(3, x - hw, y + hh, kLayerDepth);
        return;
    }
    // A positive angle turns the layer anticlockwise on screen: at a quarter turn, corner 0 moves
    // from (-hw, -hh) to (-hh, +hw) around the centre.
    if (rotationMode == 1) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        quad->setPosition(0, x - hw * c - hh * s, y + hw * s - hh * c, kLayerDepth);
        quad->setPosition(1, x + hw * c - hh * s, y - hw * s - hh * c, kLayerDepth);
        quad->setPosition(2, x + hw * c + hh * s, y - hw * s + hh * c, kLayerDepth);
        quad->setPosition(3, x - hw * c + hh * s, y + hw * s + hh * c, kLayerDepth);
        return;
    }
    // The corners sit 90 degrees apart on this circle, so hw and hh set only the radius and the
    // shape is a square in viewport fractions: 0.3 and 0.4 give a radius of 0.5.
    const float r = std::sqrt(hw * hw + hh * hh);
    const float phi[4] = {angle + kPi * 0.75f, angle + kPi * 0.25f, angle - kPi * 0.25f,
                          angle - kPi * 0.75f};
    for (int corner = 0; corner < 4; ++corner) {
        quad->setPosition(corner, x + r * std::cos(phi[corner]), y + r * std::sin(phi[corner]),
                          kLayerDepth);
    }
}

// Blended through a zero alpha (the modes that scale the colour by the opacity included), a
// layer with one texture adds nothing and takes nothing away: drawing it would fill its
// pixels for the same picture. A second texture adds its own alpha, so such a layer is drawn.
bool Layer2D::leavesThePictureAlone() const {
    const int32_t mode = material->blendMode;
    const bool scaledByAlpha = mode == kBlendAlpha || mode == kBlendAlphaAdd ||
                               mode == kBlendInverseMultiply || mode == kBlendDestAdd;
    // The exact comparison works for a finished fade because glideOn puts an overshooting value
    // precisely on its target.
    return scaledByAlpha && alpha == 0.0f && !material->texture2;
}

void Layer2D::draw(float step) {
    if (flags & kLayerHidden) return;
    advance(step);
    // these modes blend without the source alpha: the opacity scales the colour instead
    if (material->blendMode == kBlendInverseMultiply || material->blendMode == kBlendDestAdd) {
        material->colour.r = alpha;
        material->colour.g = alpha;
        material->colour.b = alpha;
    }
    material->colour.a = alpha;
    writeCorners(scaleX * baseWidth * 0.5f, scaleY * baseHeight * 0.5f);
    // Tested only after the glides have advanced, so a layer at zero opacity keeps moving and can
    // fade back in.
    if (leavesThePictureAlone()) return;
    Renderer& r = renderer();
    // With kLayerCallerBatches set, the caller must have opened a batch before this call and must
    // end it afterwards.
    const bool ownBatch = !(flags & kLayerCallerBatches);
    if (ownBatch) r.beginMaterial(*material, 0, 0);
    r.drawQuad(*quad);
    if (ownBatch) r.endBatch();
}

void drawThenHide(Layer2D& layer, float step, uint32_t glideBit) {
    layer.draw(step);
    // The bit is read after the draw, so the step on which the glide lands is still drawn at its
    // target value before the layer hides.
    if (!(layer.flags & glideBit)) layer.hide();
}

// The opacity tells which fade has ended. A fade-in landing on 1 starts the fade-out; once that
// lands on 0, the next test falls below the threshold and hides the layer. A fade-in that stops
// under 0.99 is therefore hidden without fading out.
void fadeOutOnceShown(Layer2D& layer, float fadeOutDuration) {
    constexpr float kFadedIn = 0.99f;
    if (layer.hidden() || layer.fading()) return;
    if (layer.alpha >= kFadedIn) {
        layer.fadeAlpha(1.0f, 0.0f, fadeOutDuration);
    } else {
        layer.hide();
    }
}
