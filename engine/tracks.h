#pragma once

// Keyframe tracks. Time counts frames of 1/30 s; a track starts at its first key, advances
// by the frames elapsed and holds its last key once it gets there.

#include "engine/math3d.h"

#include <cstdint>
#include <string>
#include <vector>

// The header that follows every key's value in a scene file.
struct KeyHeader {
    float frame = 0;
    float tension = 0;
    float continuity = 0;
    float bias = 0;
    uint32_t unused1 = 0;
    uint32_t unused2 = 0;
};

struct TrackSegment {
    float duration; // frame(i + 1) − frame(i)
    float elapsed;
};

// Segment bookkeeping shared by the vector, rotation and morph tracks.
struct TrackClock {
    uint32_t keyCount = 0;
    uint32_t segmentIndex = 0;
    std::vector<TrackSegment> segments; // keyCount − 1

    void build(const KeyHeader* headers, uint32_t count);
    void reset();
    // elapsed += delta, carrying the overshoot into the following segments; the last
    // segment holds at its end.
    void advance(float delta);
    // elapsed / duration of the current segment.
    float fraction() const;
};

// Hermite basis of a Kochanek–Bartels segment at s.
struct HermiteWeights {
    float h1, h2, h3, h4;
};
HermiteWeights hermiteWeights(float s);

// The Kochanek–Bartels tangents of a key with neighbours p and n (ends use themselves).
struct TangentFactors {
    float a, b, c, d; // incoming = a (vi − vp) + b (vn − vi); outgoing = c (vi − vp) + d (vn − vi)
};
TangentFactors tangentFactors(const KeyHeader& previous, const KeyHeader& key,
                              const KeyHeader& next);

class VectorTrack {
  public:
    // `values` holds count × components floats; count ≥ 2.
    VectorTrack(const float* values, const KeyHeader* headers, uint32_t count, uint32_t components);
    void reset() { clock_.reset(); }
    void advance(float delta) { clock_.advance(delta); }
    // Writes the components at the current time.
    void evaluate(float* out) const;
    // The first three components (a 3-component track's value).
    Vec3 evaluateVec3() const {
        float v[3] = {0, 0, 0};
        evaluate(v);
        return {v[0], v[1], v[2]};
    }
    uint32_t componentCount() const { return components_; }
    uint32_t keyCount() const { return clock_.keyCount; }
    float firstFrame() const { return firstFrame_; }
    float lastFrame() const { return lastFrame_; }

  private:
    TrackClock clock_;
    uint32_t components_;
    float firstFrame_, lastFrame_;
    std::vector<float> values_, incoming_, outgoing_; // per key and component
};

class RotationTrack {
  public:
    // `quaternions` holds count (x, y, z, w); count ≥ 2.
    RotationTrack(const Quat* quaternions, const KeyHeader* headers, uint32_t count);
    void reset() { clock_.reset(); }
    void advance(float delta) { clock_.advance(delta); }
    Quat evaluate() const;
    uint32_t keyCount() const { return clock_.keyCount; }
    float firstFrame() const { return firstFrame_; }
    float lastFrame() const { return lastFrame_; }

  private:
    struct Key {
        Quat q, a, b; // the key, its incoming and outgoing controls
    };
    TrackClock clock_;
    float firstFrame_, lastFrame_;
    std::vector<Key> keys_;
};

class Scene;
struct SceneObject;

// A morph key as read from a scene file: the name of the object whose shape it takes.
struct MorphKey {
    std::string name;
    KeyHeader header;
};

class MorphTrack {
  public:
    // Null when a key names no object of the scene, or when a key's object or `owner` has
    // fewer vertices than the first key's object (the shapes could not be read or written
    // in full). count ≥ 2.
    static MorphTrack* build(const Scene& scene, const SceneObject& owner, const MorphKey* keys,
                             uint32_t count);
    void reset() { clock_.reset(); }
    void advance(float delta) { clock_.advance(delta); }
    // Writes the morphed positions into the owner's object-space vertex positions.
    void evaluate(SceneObject& owner) const;
    uint32_t keyCount() const { return clock_.keyCount; }
    uint32_t vertexCount() const { return vertexCount_; }

  private:
    struct Target {
        std::string name;
        std::vector<Vec3> positions;
    };
    MorphTrack() = default;
    TrackClock clock_;
    uint32_t vertexCount_ = 0;
    std::vector<Target> targets_;
    std::vector<uint32_t> keyTargets_;      // target index per key
    std::vector<Vec3> incoming_, outgoing_; // per key and vertex
};

// Visibility switches: each key frame toggles the hidden flag.
class HideTrack {
  public:
    HideTrack(const float* frames, uint32_t count);
    void reset();
    void advance(float delta);
    int32_t hidden = 0;
    uint32_t keyCount() const { return static_cast<uint32_t>(frames_.size()); }
    float lastFrame() const { return frames_.empty() ? 0.0f : frames_.back(); }
    float frame(uint32_t i) const { return frames_[i]; }

  private:
    uint32_t nextKey_ = 0;
    float elapsed_ = 0;
    std::vector<float> frames_;
};
