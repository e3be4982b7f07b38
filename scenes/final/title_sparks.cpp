/*
 * Threads spline curves through the world positions of an object's vertices. The TitleSparks
 * constructor gives each object with vertices 35 sparks with random start, stride and interval;
 * draw then fades them all in together, counts down each wait and calls rethread when it runs out.
 * Sparks point into the title's scene, so its objects must outlive their use.
 */
#include "scenes/final/title_sparks.h"

#include "engine/random.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"

#include <algorithm>

namespace {

constexpr int kSparksPerObject = 35;
constexpr int kControlPoints = 5;
constexpr int kSegmentsPerStride = 5;
constexpr int kStrides = 7;
constexpr float kLongestInterval = 0.2f;
constexpr float kFadeSeconds = 5.0f;
constexpr Rgba kStartColour{0.2f, 0.1f, 0.1f, 1.0f};
constexpr Rgba kEndColour{0.3f, 0.3f, 0.7f, 1.0f};

} // namespace

TitleSpark::TitleSpark(SceneObject& sparkObject, uint32_t firstVertex, uint32_t step, float wait)
    : line(kControlPoints, kSegmentsPerStride * static_cast<int>(step)), object(&sparkObject),
      start(firstVertex), stride(step), interval(wait), countdown(wait) {
    line.startColour = kStartColour;
    line.endColour = kEndColour;
}

void TitleSpark::rethread() {
    const auto count = static_cast<uint32_t>(object->vertices.size());
    // Wraps round the vertex list: with 10 vertices, start 8 and stride 3, the new start is 1 and
    // the points take vertices 1, 4, 7, 0 and 3. The list must not be empty, which the TitleSparks
    // constructor ensures.
    start = (start + stride) % count;
    for (uint32_t i = 0; i < kControlPoints; ++i)
        line.setPointVector(static_cast<int>(i),
                            object->vertices[(start + i * stride) % count].world);
    countdown = interval;
}

TitleSparks::TitleSparks(Scene& title) : fadeRemaining(kFadeSeconds), fadeTotal(kFadeSeconds) {
    for (SceneObject* o = title.objects; o; o = o->nextSibling) {
        const auto count = static_cast<uint32_t>(o->vertices.size());
        if (count == 0) continue; // nothing to follow
        for (int i = 0; i < kSparksPerObject; ++i) {
            const auto start = static_cast<uint32_t>(showRand()) % count;
            const auto stride = 1 + static_cast<uint32_t>(showRand() % kStrides);
            const float interval = kLongestInterval * showRandUnit();
            sparks.emplace_back(*o, start, stride, interval);
            // Threads the curve at once, so that it has points before its first draw.
            sparks.back().rethread();
        }
    }
}

void TitleSparks::draw(float seconds) {
    fadeRemaining = std::max(0.0f, fadeRemaining - seconds);
    const float opacity = 1.0f - fadeRemaining / fadeTotal;
    if (sparks.empty()) return;
    sparks.front().line.beginBatch(); // every spark has the same look: one draw for all
    for (TitleSpark& spark : sparks) {
        spark.line.startColour.a = spark.line.endColour.a = opacity;
        spark.countdown -= seconds;
        // The wait restarts from the full interval, so a spark hops at most once a frame however
        // long the frame was.
        if (spark.countdown <= 0.0f) spark.rethread();
        spark.line.addSegments();
    }
    renderer().endBatch();
}
