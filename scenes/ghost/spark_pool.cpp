/*
 * Sparks live in a fixed array threaded by two linked lists, one free and one live, and each spark
 * is on exactly one of them. Emitting moves sparks from the free list to the live one, and
 * updating moves them, bounces them and hands back those whose life has run out. No memory is
 * allocated, and both lists use the same `next` field.
 */
#include "scenes/ghost/spark_pool.h"

#include "effects/point_sprite.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"

namespace {

constexpr float kGravity = -525.0f;
constexpr float kBounceKeep = 0.5f;
constexpr float kSpread = 0.8f;
constexpr float kLeastSpeed = 100.0f, kSpeedRange = 1000.0f;
constexpr float kLeastLife = 1.5f, kLifeRange = 2.0f;
constexpr float kHeadHalfSize = 3.5f;
constexpr Rgba kHeadColour{1.0f, 1.0f, 0.5f, 1.0f};
constexpr Rgba kTailColour{1.0f, 0.2f, 0.1f, 1.0f};

} // namespace

SparkPool::SparkPool(Material& material, ScreenQuad& quad) : material_(material), quad_(quad) {
    for (Spark& spark : sparks) {
        // Random toggles spread the refreshing of the streak tails over both odd and even frames.
        spark.toggle = showRand() % 2;
        spark.next = freeList;
        freeList = &spark;
    }
}

void SparkPool::emit(int count, Vec3 at, Vec3 direction) {
    // When the free list runs dry, the rest of the request is dropped.
    for (int n = 0; n < count && freeList; ++n) {
        Spark& spark = *freeList;
        freeList = spark.next;
        const Vec3 v = direction * kSpread;
        // Each component is scaled by its own factor between 0.6 and 1.4, for draws from 0 to 1; a
        // component that is zero stays zero.
        const float x = showRandUnit() * v.x - v.x * 0.5f + direction.x;
        const float y = showRandUnit() * v.y - v.y * 0.5f + direction.y;
        const float z = showRandUnit() * v.z - v.z * 0.5f + direction.z;
        spark.velocity = Vec3{x, y, z} * (kLeastSpeed + kSpeedRange * showRandUnit());
        // Starting both points together gives the streak no length until the spark moves.
        spark.position = spark.previous = at;
        spark.life = spark.initialLife = kLeastLife + kLifeRange * showRandUnit();
        spark.next = liveList;
        liveList = &spark;
    }
}

void SparkPool::update(Scene& scene, float seconds) {
    // `link` points at the pointer that leads to the current spark, so the head of the list needs
    // no special case when a spark is removed.
    for (Spark** link = &liveList; *link;) {
        Spark& spark = **link;
        // The tail is refreshed on every second update, so a streak covers one or two frames of
        // movement.
        if (spark.toggle == 0) spark.previous = spark.position;
        spark.toggle ^= 1;
        spark.velocity.y += kGravity * seconds;
        spark.position = spark.position + spark.velocity * seconds;
        // a hit moves the spark onto the face it crossed, and it bounces off it
        SegmentHit hit;
        if (scene.segmentHits(spark.previous, spark.position, hit)) {
            const Vec3 n = hit.face->normal;
            // The velocity is mirrored in the face, then halved: with normal (0, 1, 0), (0, −200,
            // 0) becomes (0, 200, 0) and then (0, 100, 0). This needs a normal of unit length.
            spark.velocity = (spark.velocity - n * (2.0f * dot(spark.velocity, n))) * kBounceKeep;
        }
        spark.life -= seconds;
        if (spark.life <= 0.0f) {
            *link = spark.next;
            // `link` already leads to the following spark, so `next` can be overwritten and `link`
            // must not advance.
            spark.next = freeList;
            freeList = &spark;
        } else {
            link = &spark.next;
        }
    }
}

void SparkPool::draw() {
    if (!liveList || !currentScene || !currentScene->currentCamera) return;
    Renderer& r = renderer();
    r.beginLines(kBlendAlphaAdd, 0, 1);
    Vertex ends[2];
    for (const Spark* spark = liveList; spark; spark = spark->next) {
        // Life left runs from 1 towards 0 and serves as opacity; spent sparks have already left
        // the list, so it stays above zero.
        const float f = spark->life / spark->initialLife;
        const float colours[2][4] = {{kHeadColour.r, kHeadColour.g, kHeadColour.b, f},
                                     {kTailColour.r, kTailColour.g, kTailColour.b, f}};
        ends[0].world = spark->position;
        ends[1].world = spark->previous;
        // The same two vertices serve every spark, so their stamps are reset to keep an earlier
        // projection from being reused.
        ends[0].frameStamp = ends[1].frameStamp = kNeverProjected;
        r.drawLine3D(ends[0], ends[1], colours);
    }
    r.endBatch();

    const Camera& camera = *currentScene->currentCamera;
    r.beginMaterial(material_, 0, 1);
    for (const Spark* spark = liveList; spark; spark = spark->next) {
        material_.colour.a = spark->life / spark->initialLife;
        drawPointSprite(quad_, camera, spark->position, kHeadHalfSize, kHeadHalfSize,
                        kSpriteAtPointDepth);
    }
    r.endBatch();
}

int SparkPool::liveCount() const {
    int n = 0;
    for (const Spark* spark = liveList; spark; spark = spark->next)
        ++n;
    return n;
}
