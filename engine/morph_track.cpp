/*
 * Animates an object's vertex positions by blending between the shapes of other scene objects. The
 * build step copies each named shape once and works out two tangents per key and vertex; evaluate
 * then mixes two neighbouring keys with Hermite weights. The clock picks the segment and the
 * fraction within it, and evaluate only reads it, so it must be positioned beforehand.
 */
#include "engine/scene.h"
#include "engine/tracks.h"

// Returns null, after deleting the partial track, when a name is not found or a shape or the owner
// has too few vertices. Otherwise the caller receives a newly allocated track.
MorphTrack* MorphTrack::build(const Scene& scene, const SceneObject& owner, const MorphKey* keys,
                              uint32_t count) {
    auto* track = new MorphTrack();
    std::vector<KeyHeader> headers(count);
    for (uint32_t i = 0; i < count; ++i) {
        const SceneObject* shape = scene.findObject(keys[i].name);
        if (!shape) {
            delete track;
            return nullptr;
        }
        // The first key's shape fixes the count; larger shapes contribute only their first
        // vertexCount_ positions.
        if (i == 0) track->vertexCount_ = static_cast<uint32_t>(shape->vertices.size());
        // The key's shape is read, and the owner written, over vertexCount vertices.
        if (shape->vertices.size() < track->vertexCount_ ||
            owner.vertices.size() < track->vertexCount_) {
            delete track;
            return nullptr;
        }
        uint32_t target = 0;
        // Keys that name the same shape share one target: names A, B, A store two targets and
        // keyTargets_ 0, 1, 0.
        while (target < track->targets_.size() && track->targets_[target].name != keys[i].name)
            ++target;
        if (target == track->targets_.size()) {
            Target t{keys[i].name, {}};
            t.positions.reserve(track->vertexCount_);
            for (uint32_t v = 0; v < track->vertexCount_; ++v)
                t.positions.push_back(shape->vertices[v].position);
            track->targets_.push_back(std::move(t));
        }
        track->keyTargets_.push_back(target);
        headers[i] = keys[i].header;
    }
    track->clock_.build(headers.data(), count);

    const uint32_t vertexCount = track->vertexCount_;
    // One block of vertexCount tangents per key: vertex v of key i is at i * vertexCount + v.
    track->incoming_.resize(static_cast<size_t>(count) * vertexCount);
    track->outgoing_.resize(static_cast<size_t>(count) * vertexCount);
    for (uint32_t i = 0; i < count; ++i) {
        // An end key stands in for its missing neighbour, so `before` is zero at the first key and
        // `after` is zero at the last.
        const uint32_t p = i == 0 ? i : i - 1;
        const uint32_t n = i + 1 == count ? i : i + 1;
        const TangentFactors f = tangentFactors(headers[p], headers[i], headers[n]);
        const std::vector<Vec3>& vp = track->targets_[track->keyTargets_[p]].positions;
        const std::vector<Vec3>& vi = track->targets_[track->keyTargets_[i]].positions;
        const std::vector<Vec3>& vn = track->targets_[track->keyTargets_[n]].positions;
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const Vec3 before = vi[v] - vp[v], after = vn[v] - vi[v];
            track->incoming_[i * vertexCount + v] = before * f.a + after * f.b;
            track->outgoing_[i * vertexCount + v] = before * f.c + after * f.d;
        }
    }
    return track;
}

// Writes positions only, and only the first vertexCount_ of them; the owner must still have at
// least that many vertices.
void MorphTrack::evaluate(SceneObject& owner) const {
    const HermiteWeights h = hermiteWeights(clock_.fraction());
    const uint32_t i = clock_.segmentIndex;
    const std::vector<Vec3>& from = targets_[keyTargets_[i]].positions;
    // The segment runs from key i to key i + 1, so segmentIndex must stay below the last key.
    const std::vector<Vec3>& to = targets_[keyTargets_[i + 1]].positions;
    // The curve leaves key i along its outgoing tangent and reaches key i + 1 along that key's
    // incoming one.
    const Vec3* outgoing = &outgoing_[static_cast<size_t>(i) * vertexCount_];
    const Vec3* incoming = &incoming_[static_cast<size_t>(i + 1) * vertexCount_];
    Vertex* vertices = owner.vertices.data();
    for (uint32_t v = 0; v < vertexCount_; ++v)
        vertices[v].position =
            from[v] * h.h1 + to[v] * h.h2 + outgoing[v] * h.h3 + incoming[v] * h.h4;
}
