/*
 * Turns timed keys into one track and, on every draw, redraws the travelled part of it from its
 * start. Keys gather in `keys` until build() copies them into flat arrays for the track and
 * empties the list, so a path is collected, built and then drawn. draw() walks the track in equal
 * time steps, and reached_ holds the latest sample, which headPosition() reads for the line's ends
 * and for callers.
 */
#include "effects/light_trail.h"

#include "engine/renderer_instance.h"

#include <algorithm>

void LightTrail::addKey(float time) {
    // lower_bound stops at the first key not earlier than `time`, so inserting there keeps the
    // list sorted. currentKey is an index because the insert may move the storage, which would
    // invalidate a pointer.
    const auto at = std::lower_bound(keys.begin(), keys.end(), time,
                                     [](const TrailKey& key, float t) { return key.time < t; });
    currentKey = static_cast<size_t>(at - keys.begin());
    keys.insert(at, TrailKey{time});
    duration = std::max(duration, time);
}

void LightTrail::build(unsigned segmentCount) {
    track.reset();
    tailColour = headColour = {1, 1, 1, 1};
    time = 0.0f;
    segments = segmentCount;
    // the duration is this path's own: a rebuilt trail does not wait for an older, longer one
    duration = keys.empty() ? 0.0f : keys.back().time;
    if (keys.size() >= 2) {
        std::vector<float> values(keys.size() * kComponents);
        std::vector<KeyHeader> headers(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const TrailKey& k = keys[i];
            const float key[kComponents] = {k.position.x, k.position.y, k.position.z, k.colour.r,
                                            k.colour.g,   k.colour.b,   k.colour.a};
            std::copy(key, key + kComponents, values.begin() + i * kComponents);
            headers[i].frame = k.time;
        }
        track = std::make_unique<VectorTrack>(values.data(), headers.data(),
                                              static_cast<uint32_t>(keys.size()), kComponents);
    }
    keys.clear();
    currentKey = 0;
}

void LightTrail::beginBatch() const { renderer().beginLines(blendMode, 0, depthTest); }

void LightTrail::draw(float seconds) {
    time += seconds;
    if (!track) return;
    const bool whole = time / duration > 1.0f;
    const unsigned n = whole ? segments : std::max(segments, 1u);
    // The steps add up to the time reached: with 8 segments and a duration of 4, time 2 gives
    // steps of 0.25, and past time 4 they stay at 0.5.
    const float step = n ? (whole ? duration : time) / static_cast<float>(n) : 0.0f;

    track->reset();
    track->evaluate(reached_);
    // A finished path with zero segments stops here, before the division by n; reached_ then holds
    // the path's start.
    if (n == 0) return;
    const float inverse = 1.0f / static_cast<float>(n);
    const float colourStep[4] = {
        (headColour.r - tailColour.r) * inverse, (headColour.g - tailColour.g) * inverse,
        (headColour.b - tailColour.b) * inverse, (headColour.a - tailColour.a) * inverse};
    float gradient[4] = {tailColour.r, tailColour.g, tailColour.b, tailColour.a};
    float colours[2][4]; // the segment's tail and head
    for (int c = 0; c < 4; ++c)
        colours[1][c] = reached_[3 + c] * gradient[c];
    Vertex* tail = &ends_[0];
    Vertex* head = &ends_[1];
    head->world = headPosition();
    head->frameStamp = kNeverProjected;

    Renderer& r = renderer();
    for (unsigned i = 0; i < n; ++i) {
        // the last point becomes this segment's tail, already projected
        std::swap(tail, head);
        track->advance(step);
        track->evaluate(reached_);
        for (int c = 0; c < 4; ++c) {
            gradient[c] += colourStep[c];
            colours[0][c] = colours[1][c];
            colours[1][c] = reached_[3 + c] * gradient[c];
        }
        head->world = headPosition();
        head->frameStamp = kNeverProjected;
        r.drawLine3D(*tail, *head, colours);
    }
}
