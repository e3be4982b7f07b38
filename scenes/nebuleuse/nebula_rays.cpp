/*
 * Keeps a fixed set of rays, each a line that shrinks into the nebula's centre as its life runs
 * out and then starts again with new random values. One fade-in factor drives both the rays' speed
 * and their opacity, so the bundle starts still and invisible.
 */
#include "scenes/nebuleuse/nebula_rays.h"

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "scenes/nebuleuse/nebula_particles.h"
#include "timing/show_times.h"

#include <algorithm>

namespace {

constexpr float kInnerBrightness = 0.7f;
constexpr float kOuterShade = 0.2f;

} // namespace

void restartNebulaRay(NebulaRay& ray) {
    const float a = showRandUnit();
    const float b = showRandUnit();
    const float c = showRandUnit();
    // Before normalising, y has half the range of x and z, so the directions lean towards the
    // horizontal.
    const Vec3 d{b * 2.0f - 1.0f, a - 0.5f, c * 2.0f - 1.0f};
    ray.direction = normalise(d);
    ray.startDistance = showRandUnit() * 4800.0f + 900.0f;
    ray.length = showRandUnit() * 350.0f + 250.0f;
    ray.life = ray.lifeTotal = showRandUnit() * 1.8f * kAnimationFramesPerSecond + 27.0f;
}

NebulaRays::NebulaRays(float seconds)
    : rays(kNebulaRayCount), remaining(seconds * kAnimationFramesPerSecond), total(remaining) {
    for (NebulaRay& ray : rays)
        restartNebulaRay(ray);
}

void NebulaRays::draw(float frames) {
    const float f = 1.0f - remaining / total;
    Renderer& r = renderer();
    r.beginLines(kBlendAlphaAdd, 0, 0);
    Vertex inner, outer;
    for (NebulaRay& ray : rays) {
        ray.life -= f * frames;
        if (ray.life < 0.0f) restartNebulaRay(ray);
        // Falls from 1 to 0 and scales both ends: a ray starting at 1000 with length 300 reaches
        // from 500 to 650 at half its life.
        const float b = ray.life / ray.lifeTotal;
        inner.world = kNebulaCentre + ray.direction * (b * ray.startDistance);
        outer.world = kNebulaCentre + ray.direction * (b * (ray.startDistance + ray.length));
        // the renderer projects a vertex once per frame: these two are new points every ray
        inner.frameStamp = outer.frameStamp = kNeverProjected;
        // Black at birth, so a restarted ray does not pop in: 0 at b = 1, 0.525 at b = 0.5, 0.7 at
        // the centre.
        const float v = kInnerBrightness - b * b * kInnerBrightness;
        const float w = kOuterShade * v;
        const float colours[2][4] = {{v, v, v, f}, {w, w, w, f}};
        r.drawLine3D(inner, outer, colours);
    }
    r.endBatch();
    // Stopping at zero keeps f from growing past 1.
    remaining = std::max(remaining - frames, 0.0f);
}
