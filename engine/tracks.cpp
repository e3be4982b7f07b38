/*
 * Turns keyframes into values at the current time. For vector and rotation tracks a TrackClock
 * finds the segment and the fraction of it that has passed; the tracks blend that segment's two
 * keys with tangents or control quaternions worked out once in the constructor. Hide tracks keep a
 * clock of their own and count toggles. Advancing moves only the time, and evaluating changes
 * nothing.
 */
#include "engine/tracks.h"

#include <cmath>

// Needs count of at least 2: one key would leave no segment for reset to write to.
void TrackClock::build(const KeyHeader* headers, uint32_t count) {
    keyCount = count;
    segments.resize(count - 1);
    for (uint32_t i = 0; i + 1 < count; ++i)
        segments[i] = {headers[i + 1].frame - headers[i].frame, 0.0f};
    reset();
}

// Clearing the first segment is enough, because advance overwrites the elapsed time of a later
// segment on entering it.
void TrackClock::reset() {
    segmentIndex = 0;
    segments[0].elapsed = 0;
}

void TrackClock::advance(float delta) {
    TrackSegment* segment = &segments[segmentIndex];
    segment->elapsed += delta;
    // With durations 10 and 5, a delta of 12 from the start leaves segment 1 at 2. A time exactly
    // on a key stays in the earlier segment with fraction 1.
    while (segment->elapsed > segment->duration) {
        const float overshoot = segment->elapsed - segment->duration;
        if (segmentIndex == keyCount - 2) {
            segment->elapsed = segment->duration; // a track holds its last key
            return;
        }
        ++segmentIndex;
        segment = &segments[segmentIndex];
        segment->elapsed = overshoot;
    }
}

float TrackClock::fraction() const {
    const TrackSegment& segment = segments[segmentIndex];
    return segment.elapsed / segment.duration;
}

// At s = 0.5 the weights are 0.5, 0.5, 0.125 and -0.125; at 0 and 1 only one key's value counts.
HermiteWeights hermiteWeights(float s) {
    const float h2 = (3.0f - 2.0f * s) * s * s;
    const float oneMinus = 1.0f - s;
    return {1.0f - h2, h2, s * oneMinus * oneMinus, -(s * s) * oneMinus};
}

TangentFactors tangentFactors(const KeyHeader& previous, const KeyHeader& key,
                              const KeyHeader& next) {
    const float t = key.tension, c = key.continuity, b = key.bias;
    const float k = 1.0f / ((next.frame - previous.frame) * 0.5f);
    const float absC = std::fabs(c);
    // The adjustments allow for uneven key spacing: for frames 0, 10 and 40 with continuity 0, k
    // is 0.05, giving 0.5 incoming and 1.5 outgoing. At continuity 1 or -1 both become 1.
    const float inAdjust = absC + (1.0f - absC) * k * (key.frame - previous.frame);
    const float outAdjust = absC + (1.0f - absC) * k * (next.frame - key.frame);
    return {(1 - t) * (1 - c) * (1 + b) / 2 * inAdjust, (1 - t) * (1 + c) * (1 - b) / 2 * inAdjust,
            (1 - t) * (1 + c) * (1 + b) / 2 * outAdjust,
            (1 - t) * (1 - c) * (1 - b) / 2 * outAdjust};
}

VectorTrack::VectorTrack(const float* values, const KeyHeader* headers, uint32_t count,
                         uint32_t components)
    : components_(components), firstFrame_(headers[0].frame), lastFrame_(headers[count - 1].frame),
      values_(values, values + count * components), incoming_(count * components),
      outgoing_(count * components) {
    clock_.build(headers, count);
    for (uint32_t i = 0; i < count; ++i) {
        // An end key is its own missing neighbour, so that difference is zero.
        const uint32_t p = i == 0 ? i : i - 1;
        const uint32_t n = i + 1 == count ? i : i + 1;
        const TangentFactors f = tangentFactors(headers[p], headers[i], headers[n]);
        for (uint32_t c = 0; c < components; ++c) {
            const float vp = values[p * components + c];
            const float vi = values[i * components + c];
            const float vn = values[n * components + c];
            incoming_[i * components + c] = f.a * (vi - vp) + f.b * (vn - vi);
            outgoing_[i * components + c] = f.c * (vi - vp) + f.d * (vn - vi);
        }
    }
}

void VectorTrack::evaluate(float* out) const {
    const HermiteWeights h = hermiteWeights(clock_.fraction());
    const uint32_t i = clock_.segmentIndex * components_;
    const uint32_t n = i + components_;
    for (uint32_t c = 0; c < components_; ++c)
        out[c] = h.h1 * values_[i + c] + h.h2 * values_[n + c] + h.h3 * outgoing_[i + c] +
                 h.h4 * incoming_[n + c];
}

namespace {
// 1/3 in single precision.
constexpr float kThird = 0.33333334f;
} // namespace

RotationTrack::RotationTrack(const Quat* quaternions, const KeyHeader* headers, uint32_t count)
    : firstFrame_(headers[0].frame), lastFrame_(headers[count - 1].frame), keys_(count) {
    clock_.build(headers, count);
    for (uint32_t i = 0; i < count; ++i) {
        const Quat q = quaternions[i];
        const Quat qp = quaternions[i == 0 ? i : i - 1];
        const Quat qn = quaternions[i + 1 == count ? i : i + 1];
        const float t = headers[i].tension, c = headers[i].continuity, b = headers[i].bias;
        // The negative parameter steps away from the previous key, so slerp has to extrapolate
        // here.
        const Quat g0 = slerp(q, qp, -(b + 1) * kThird);
        const Quat g1 = slerp(q, qn, (1 - b) * kThird);
        const Quat g2 = slerp(g0, g1, (c + 1) / 2);
        const Quat g3 = slerp(g0, g1, (1 - c) / 2);
        // Tension 1 collapses both controls onto the key.
        keys_[i] = {q, slerp(q, g2, t - 1), slerp(q, g3, 1 - t)};
    }
}

Quat RotationTrack::evaluate() const {
    const float s = clock_.fraction();
    const Key& k0 = keys_[clock_.segmentIndex];
    const Key& k1 = keys_[clock_.segmentIndex + 1];
    // De Casteljau's scheme on four control quaternions: three slerps, then two, then one.
    const Quat e1 = slerp(k0.q, k0.b, s);
    const Quat e2 = slerp(k0.b, k1.a, s);
    const Quat e3 = slerp(k1.a, k1.q, s);
    return slerp(slerp(e1, e2, s), slerp(e2, e3, s), s);
}

HideTrack::HideTrack(const float* frames, uint32_t count) : frames_(frames, frames + count) {}

void HideTrack::reset() {
    hidden = 0;
    nextKey_ = 0;
    elapsed_ = 0;
}

void HideTrack::advance(float delta) {
    elapsed_ += delta;
    // Frames must ascend. One advance may pass several keys: with keys at 10 and 20, a step of 25
    // toggles twice and ends visible.
    while (nextKey_ < frames_.size() && frames_[nextKey_] <= elapsed_) {
        hidden = !hidden;
        ++nextKey_;
    }
}
