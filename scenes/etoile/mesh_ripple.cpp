/*
 * Displaces vertices along their directions from the origin by a cosine of phase and distance
 * rank, working from entries captured and sorted once in the constructor.
 */
#include "scenes/etoile/mesh_ripple.h"

#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>

MeshRipple::MeshRipple(SceneObject& object, float amplitude, float phaseSpread)
    : object(object), amplitude(amplitude), phaseSpread(phaseSpread) {
    entries.reserve(object.vertices.size());
    const float reach = 2.0f * amplitude;
    for (Vertex& vertex : object.vertices) {
        const Vec3 p = vertex.position;
        const float distance = length(p);
        // With amplitude 1 the reach is 2, and a vertex at 0.5 gets 1 - 1.5 / 2 = 0.25. Amplitude
        // 0 takes the first branch, so nothing divides by zero.
        const float weight = distance >= reach ? 1.0f : 1.0f - (reach - distance) / reach;
        entries.push_back({&vertex, p, normalise(p), distance, weight});
    }
    // the order of equal distances does not matter
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
}

void MeshRipple::update(float t) {
    const float step = 1.0f / static_cast<float>(entries.size());
    float s = 0.0f;
    for (Entry& e : entries) {
        const float d = e.weight * amplitude * std::cos(t + phaseSpread * s);
        // Starts from the rest position, so displacements do not add up over frames.
        e.vertex->position = e.rest + e.direction * d;
        s += step;
    }
    object.prepareMesh();
}
