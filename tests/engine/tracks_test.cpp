/*
 * Advances key-framed tracks by hand and compares what they give with worked values: plain float
 * and vector tracks, rotations and the hide switch. A track keeps its own position: advance moves
 * it on by a number of frames, evaluate reads the value there, and reset takes it back to the
 * start. The tracks are built straight from arrays of values and key headers, without a scene or a
 * file.
 */
#include "engine/tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Makes a key header for a frame; with the last three arguments left at 0 the keys form the plain
// spline.
KeyHeader at(float frame, float t = 0, float c = 0, float b = 0) {
    KeyHeader h;
    h.frame = frame;
    h.tension = t;
    h.continuity = c;
    h.bias = b;
    return h;
}

// Fits one-component tracks only: evaluate writes as many floats as the track has components, and
// there is room for one.
float valueOf(const VectorTrack& track) {
    float v = 0;
    track.evaluate(&v);
    return v;
}

TEST(VectorTrack, AdvancesThroughSegmentsAndHoldsTheLastKey) {
    const float values[] = {0, 100, 50};
    const KeyHeader headers[] = {at(0), at(10), at(30)};
    struct Step {
        float delta;
        float expected;
    };
    // NAN marks a step whose value is not checked. In the second case one advance of 40 frames
    // passes key 1 at frame 10 and key 2 at frame 30, then holds 50.
    const std::vector<std::vector<Step>> cases = {
        {{5, NAN}, {5, 100}, {25, 50}, {100, 50}}, // exactly key 1 after 10 frames
        {{40, 50}},                                // overshoot carried through two segments
        {{10, 100}, {0, 100}, {20, 50}},
    };
    for (const auto& steps : cases) {
        VectorTrack track(values, headers, 3, 1);
        EXPECT_EQ(valueOf(track), 0.0f);
        for (const Step& s : steps) {
            track.advance(s.delta);
            if (!std::isnan(s.expected)) EXPECT_EQ(valueOf(track), s.expected);
        }
        // Must also work on a track that has run past its last key, as in the first two cases.
        track.reset();
        EXPECT_EQ(valueOf(track), 0.0f);
    }
}

TEST(VectorTrack, MatchesHandComputedKochanekBartelsValues) {
    struct Case {
        std::vector<float> values;
        std::vector<KeyHeader> headers;
        float frame;
        float expected;
    };
    // First row: frame 15 is halfway between 10 and 30, so the spline gives (−0 + 9 × 10 + 9 × 30
    // − 20) / 16 = 21.25. The second row lands on a key and must return its value exactly.
    const Case cases[] = {
        // Even spacing, T = C = B = 0: the Catmull–Rom spline.
        {{0, 10, 30, 20}, {at(0), at(10), at(20), at(30)}, 15, 21.25f},
        {{0, 10, 30, 20}, {at(0), at(10), at(20), at(30)}, 10, 10},
        // Uneven spacing with tension, continuity and bias on the middle key.
        {{0, 10, 40}, {at(0), at(10, 0.5f, 0.5f, -0.5f), at(30)}, 20, 22.34375f},
        {{0, 10, 40}, {at(0), at(10, 0.5f, 0.5f, -0.5f), at(30)}, 5, 4.4270833f},
    };
    for (const Case& c : cases) {
        VectorTrack track(c.values.data(), c.headers.data(),
                          static_cast<uint32_t>(c.headers.size()), 1);
        track.advance(c.frame);
        EXPECT_NEAR(valueOf(track), c.expected, 1e-4f) << "at frame " << c.frame;
    }
}

TEST(VectorTrack, InterpolatesEveryComponent) {
    const float values[] = {0, 1, 2, 10, 11, 12};
    const KeyHeader headers[] = {at(0), at(4)};
    VectorTrack track(values, headers, 2, 3);
    // Half of the 4 frames; two keys give a straight line, so x is (0 + 10) / 2 = 5. The values
    // lie key by key, three floats each.
    track.advance(2);
    const Vec3 v = track.evaluateVec3();
    EXPECT_FLOAT_EQ(v.x, 5);
    EXPECT_FLOAT_EQ(v.y, 6);
    EXPECT_FLOAT_EQ(v.z, 7);
}

// Valid only for turns about z, where z and w are the sine and cosine of half the angle.
float angleAboutZ(const Quat& q) { return 2 * std::atan2(q.z, q.w); }

TEST(RotationTrack, FollowsTheArcContinuouslyThroughItsKeys) {
    const float quarter = static_cast<float>(M_PI / 2);
    const Quat keys[] = {quaternionFromAxisAngle({0, 0, 1}, 0),
                         quaternionFromAxisAngle({0, 0, 1}, quarter),
                         // The same orientation as a half turn, written with the other sign.
                         quaternionScaled(quaternionFromAxisAngle({0, 0, 1}, 2 * quarter), -1)};
    const KeyHeader headers[] = {at(0), at(10), at(20)};
    {
        RotationTrack two(keys, headers, 2);
        two.advance(5);
        EXPECT_NEAR(angleAboutZ(two.evaluate()), quarter / 2, 1e-5f);
        two.advance(5);
        const Quat end = two.evaluate();
        EXPECT_NEAR(end.z, keys[1].z, 1e-6f);
        EXPECT_NEAR(end.w, keys[1].w, 1e-6f);
    }
    RotationTrack track(keys, headers, 3);
    Quat previous = track.evaluate();
    // 200 steps of 0.1 cover the 20 frames and cross the middle key, where the sign of the keys
    // changes. A half turn in 200 steps is 0.9° a step, so the cosine of half that angle stays
    // well above 0.999. The absolute value is taken because q and −q are the same orientation.
    for (int step = 0; step < 200; ++step) {
        track.advance(0.1f);
        const Quat q = track.evaluate();
        const float cosine =
            std::fabs(q.x * previous.x + q.y * previous.y + q.z * previous.z + q.w * previous.w);
        const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        EXPECT_GT(cosine / norm, 0.999f) << "jump at step " << step;
        EXPECT_NEAR(norm, 1.0f, 1e-3f);
        previous = q;
    }
    // Held at the last key: a half turn about z.
    EXPECT_NEAR(std::fabs(previous.z), 1.0f, 1e-5f);
}

TEST(HideTrack, TogglesAtEachKeyFrame) {
    struct Case {
        std::vector<float> frames;
        std::vector<std::pair<float, int>> steps; // advance, hidden afterwards
    };
    // The first case stops at frames 5, 9, 10, 19, 20 and 120: a toggle takes effect on reaching
    // its frame exactly, and the last state is held.
    const Case cases[] = {
        {{10, 20}, {{5, 0}, {4, 0}, {1, 1}, {9, 1}, {1, 0}, {100, 0}}},
        {{10, 10}, {{10, 0}}}, // two toggles in one advance
        {{10}, {{30, 1}}},
    };
    for (const Case& c : cases) {
        HideTrack track(c.frames.data(), static_cast<uint32_t>(c.frames.size()));
        for (const auto& [delta, hidden] : c.steps) {
            track.advance(delta);
            EXPECT_EQ(track.hidden, hidden);
        }
        track.reset();
        EXPECT_EQ(track.hidden, 0);
    }
}

} // namespace
