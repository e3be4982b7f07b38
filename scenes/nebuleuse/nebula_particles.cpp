/*
 * Precomputes a winding path of position keys for each particle, then advances these paths every
 * frame and draws each particle as a flat sprite at its projected place. One quad and one material
 * serve all sprites, being moved and recoloured before each drawing. The projected nebula centre
 * places both the core glow and the explosion layer, which is drawn last. Drawing needs a current
 * scene with a camera; without one the paths stand still too.
 */
#include "scenes/nebuleuse/nebula_particles.h"

#include "data/texture.h"
#include "effects/layer2d.h"
#include "effects/screen_point.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/math3d.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "engine/screen_quad.h"
#include "timing/show_times.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kSpriteDepth = 2.1f;
constexpr float kCoreHalfSize = 450.0f;
constexpr float kCoreAlpha = 0.8f;
constexpr uint32_t kParticleTextureFlags = TextureFlags::Linear | TextureFlags::MipmapLinear;
constexpr uint32_t kExplosionTextureFlags = TextureFlags::Linear;

} // namespace

// The random calls share one generator, so adding, dropping or reordering one changes this
// particle and those made after it.
NebulaParticle makeNebulaParticle() {
    NebulaParticle p;
    float radius = showRandUnit() * 2400.0f + 900.0f;
    float theta = showRandUnit() * kTwoPi;
    // With random values from 0 to 1 the radius ends up between -420 and 2940, so k below runs
    // from about 1.18 down to -0.23.
    radius = std::sin(kTwoPi * theta) * 960.0f + radius * 0.6f;

    const float k = 1.0f - radius / 2400.0f;
    // The turn per key shrinks outwards: 40 degrees at radius 0, 25 at 1200, 10 at 2400.
    const float step = (30.0f * k + 10.0f) * kDegree;

    const float m = std::min(radius, 900.0f);
    // The cosine gives the nebula a central bulge: 350 high at radius 0, 175 at 450, nothing from
    // 900 outwards, where only the small random part remains.
    float h = showRandUnit() * k * 50.0f + (std::cos(kPi * m / 900.0f) + 1.0f) * 0.5f * 350.0f;
    if (showRandUnit() > 0.5f) h = -h;
    const float dh = h * 0.05f;

    float values[kNebulaKeyCount * 3];
    KeyHeader headers[kNebulaKeyCount];
    for (int i = 0; i < kNebulaKeyCount; ++i) {
        // 5 s apart up to 26 s, then one key per second from 28 s
        const float seconds =
            i <= 5 ? 2.0f * showRandUnit() + 5.0f * i - 1.0f : showRandUnit() + 22.0f + i;
        headers[i].frame =
            static_cast<float>(static_cast<int>(seconds * kAnimationFramesPerSecond));
        const float r = showRandUnit() * 120.0f + radius - 60.0f;
        // Taking dh off centres the scatter on h: for h = 200 the result lies between 190 and 210.
        const float y = (showRandUnit() * 0.1f + 1.0f) * h - dh;
        values[i * 3 + 0] = std::cos(-theta) * r + kNebulaCentre.x;
        values[i * 3 + 1] = y + kNebulaCentre.y;
        values[i * 3 + 2] = std::sin(-theta) * r + kNebulaCentre.z;
        if (i <= 6) {
            theta += showRandUnit() * 0.14f + step - 0.07f;
        } else {
            // from 28 s the particles wind inwards, turning faster
            theta += step * 0.6f;
            // Applied after the key is stored: key 7 still has the full radius, key 10 about 0.73
            // of it.
            radius *= 0.9f;
        }
    }
    p.track = std::make_unique<VectorTrack>(values, headers, kNebulaKeyCount, 3);

    p.size = showRandUnit() * 25.0f + 10.0f;
    p.alpha = 0.6f;
    const float j = 1.0f - k;
    // White at the centre, dimmer and bluer outwards: at radius 1200 red and green are 0.7 and
    // blue 0.75, before a random brightness between 0.5 and 1.
    p.red = p.green = j * 0.4f + k;
    p.blue = j * 0.5f + k;
    const float brightness = showRandUnit() * j + k;
    p.red *= brightness;
    p.green *= brightness;
    p.blue *= brightness;
    return p;
}

NebulaParticles::NebulaParticles(const char* particlePicture, const char* explosionPicture)
    : sprite({particlePicture, kParticleTextureFlags, nullptr, "partMat", kBlendAlphaAdd, false}) {
    quad = new ScreenQuad(sprite.material, 0);
    explosion = new Layer2D(explosionPicture, kExplosionTextureFlags, 0, 0);
    explosion->hide();
    particles.reserve(kNebulaParticleCount);
    for (int i = 0; i < kNebulaParticleCount; ++i)
        particles.push_back(makeNebulaParticle());
}

NebulaParticles::~NebulaParticles() {
    delete explosion;
    delete quad;
}

void NebulaParticles::drawSprite(float x, float y, float halfSize) {
    quad->setPosition(0, x - halfSize, y - halfSize, kSpriteDepth);
    quad->setPosition(1, x + halfSize, y - halfSize, kSpriteDepth);
    quad->setPosition(2, x + halfSize, y + halfSize, kSpriteDepth);
    quad->setPosition(3, x - halfSize, y + halfSize, kSpriteDepth);
    renderer().drawQuad(*quad);
}

void NebulaParticles::draw(float frames) {
    if (!currentScene || !currentScene->currentCamera) return;
    const Camera& camera = *currentScene->currentCamera;
    Renderer& r = renderer();
    r.beginMaterial(*sprite.material, 0, 0);
    ScreenPoint at;
    if (projectToScreen(camera, kNebulaCentre, at)) {
        centreX = at.x;
        centreY = at.y;
        sprite.material->colour = {1.0f, 1.0f, 1.0f, kCoreAlpha};
        drawSprite(at.x, at.y, kCoreHalfSize * at.scale);
    }
    for (NebulaParticle& p : particles) {
        // Advanced before the projection test, so a particle that cannot be projected still keeps
        // time with the others.
        p.track->advance(frames);
        if (!projectToScreen(camera, p.track->evaluateVec3(), at)) continue;
        sprite.material->colour = {p.red, p.green, p.blue, p.alpha};
        drawSprite(at.x, at.y, p.size * at.scale * 0.5f);
    }
    r.endBatch();
    // If the centre could not be projected this frame, the explosion stays at its last known
    // place.
    explosion->x = centreX;
    explosion->y = centreY;
    explosion->draw(frames);
}
