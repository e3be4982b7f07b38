#include "scenes/neurones/neuron_sparks.h"

#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "effects/screen_point.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "engine/screen_quad.h"

namespace {

constexpr unsigned kFirstSegments = 1;      // a path starts with one segment ...
constexpr unsigned kSegmentsPerBounce = 35; // ... and gains this many at each bounce
constexpr float kLegSeconds = 0.8f, kLegSecondsSpread = 0.5f;
constexpr float kStopShort = 0.7f; // of the way to the surface hit
// A spark caught between close walls would bounce on for ever, each leg a little shorter: it
// stops here instead.
constexpr int kMostBounces = 64;
constexpr Rgba kHeadColour{0.7f, 1.0f, 0.5f, 1.0f};
constexpr Rgba kTailColour{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kFadeSeconds = 1.0f;
constexpr float kHeadSize = 100.0f; // half size on screen × depth
constexpr float kHeadOpacity = 0.5f;

void addPoint(LightTrail& trail, float time, Vec3 position) {
    trail.addKey(time);
    trail.setKeyPosition(position);
}

} // namespace

NeuronSparks::NeuronSparks(Scene& sparkScene, const Layer2D& glow)
    : scene(sparkScene), material(new Material("tmp")), quad(new ScreenQuad(material, 0)) {
    material->setTexture1(glow.texture);
    changeBlendMode(*material, kBlendAlphaAdd);
    const Light& light = *scene.findLight("MainL");
    origin = light.position;
    range = light.outerRange * 2.0f;
    for (NeuronSpark& spark : sparks)
        launch(spark);
}

NeuronSparks::~NeuronSparks() {
    delete quad;
    delete material;
}

void NeuronSparks::launch(NeuronSpark& spark) {
    const float a = showRandUnit();
    const float b = showRandUnit();
    const float c = showRandUnit();
    Vec3 direction = normalise({b * 2.0f - 1.0f, a * 2.0f - 1.0f, c * 2.0f - 1.0f});
    LightTrail& trail = spark.trail;
    addPoint(trail, 0.0f, origin);
    Vec3 p = origin;
    Vec3 q = p + direction * range;
    float time = 0.0f;
    unsigned segments = kFirstSegments;
    for (int bounce = 1;; ++bounce) {
        time += kLegSeconds + showRandUnit() * kLegSecondsSpread;
        SegmentHit hit;
        if (bounce > kMostBounces || !scene.segmentHits(p, q, hit)) {
            addPoint(trail, time, q);
            break;
        }
        // q is now the hit point: stop short of it and bounce off the face
        const Vec3 stop = p + (q - p) * kStopShort;
        addPoint(trail, time, stop);
        const Vec3 n = hit.face->normal;
        direction = normalise(direction - n * (2.0f * dot(direction, n)));
        p = stop;
        q = p + direction * (range / static_cast<float>(bounce));
        segments += kSegmentsPerBounce;
    }
    trail.build(segments);
    trail.depthTest = 1;
    trail.headColour = kHeadColour;
    trail.tailColour = kTailColour;
    spark.done = 0;
    spark.fade = spark.fadeTotal = kFadeSeconds;
}

void NeuronSparks::update(float seconds) {
    int count = 0;
    sparks[0].trail.beginBatch(); // every trail has the same look: one draw for all
    for (NeuronSpark& spark : sparks) {
        LightTrail& trail = spark.trail;
        float alpha = 1.0f;
        if (spark.done) {
            spark.fade -= seconds;
            if (spark.fade <= 0.0f) {
                launch(spark); // no head this frame
                continue;
            }
            alpha = spark.fade / spark.fadeTotal;
            trail.tailColour.a = trail.headColour.a = alpha;
        }
        trail.draw(seconds);
        if (trail.time >= trail.duration) spark.done = 1;
        heads[count++] = {trail.headPosition(), alpha};
    }
    renderer().endBatch();
    drawHeads(count);
}

void NeuronSparks::drawHeads(int count) {
    const Camera& camera = *scene.currentCamera;
    Renderer& r = renderer();
    r.beginMaterial(*material, 0, 1);
    for (int i = 0; i < count; ++i) {
        ScreenPoint at;
        if (!projectToScreen(camera, heads[i].position, at)) continue;
        const float half = kHeadSize * at.scale;
        material->colour.a = heads[i].alpha * kHeadOpacity;
        // at its own depth, so geometry in front hides it
        quad->setPosition(0, at.x - half, at.y - half, at.depth);
        quad->setPosition(1, at.x + half, at.y - half, at.depth);
        quad->setPosition(2, at.x + half, at.y + half, at.depth);
        quad->setPosition(3, at.x - half, at.y + half, at.depth);
        r.drawQuad(*quad);
    }
    r.endBatch();
}
