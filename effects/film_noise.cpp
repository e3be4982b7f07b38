/*
 * Draws one shared grain quad over the viewport, moving its texture coordinates and opacity on
 * each call. The overlay must be created before the first draw, which uses its material and quad.
 * Instances keep only their own clock and intensity, so draw rewrites the shared material before
 * each batch.
 */
#include "effects/film_noise.h"

#include "data/texture.h"
#include "effects/overlay_picture.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/screen_quad.h"

#include <cmath>

namespace {

constexpr uint32_t kGrainTextureFlags = TextureFlags::Repeat | TextureFlags::Linear;
constexpr float kOverlayDepth = 2.1f;

OverlayPicture grain;

} // namespace

void createFilmNoiseOverlay() { grain.create("Datas\\2d\\BruitPeloche.jpg", kGrainTextureFlags); }
void releaseFilmNoiseOverlay() { grain.release(); }

void FilmNoise::draw(float seconds) {
    showRand(); // one number is drawn and thrown away every frame
    time += seconds;
    Material& material = *grain.material;
    const float phase = showRandUnit();
    // The sine's magnitude maps to 0.5 to 1: a sine of -0.6 gives 0.8 of the intensity.
    material.colour.a = (std::fabs(std::sin(time * 3.0f + phase)) * 0.5f + 0.5f) * intensity;

    const float sway = std::cos(time * 5.5f);
    const float u = showRandUnit();
    const float v = showRandUnit();
    material.texture1Scale[0] = material.texture1Scale[1] = 1.0f;
    material.texture1Offset[0] = u * 0.4f + sway * 0.6f;
    material.texture1Offset[1] = v;

    Renderer& r = renderer();
    ScreenQuad& quad = *grain.quad;
    r.beginMaterial(material, 0, 0);
    quad.setPosition(0, 0.0f, 0.0f, kOverlayDepth);
    quad.setPosition(1, 1.0f, 0.0f, kOverlayDepth);
    quad.setPosition(2, 1.0f, 1.0f, kOverlayDepth);
    quad.setPosition(3, 0.0f, 1.0f, kOverlayDepth);
    r.drawQuad(quad);
    r.endBatch();
}
