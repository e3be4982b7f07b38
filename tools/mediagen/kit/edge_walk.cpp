/*
 * Renumbers an object's vertices so that consecutive numbers follow its flagged edges in runs as
 * straight as possible. It gathers each vertex's neighbours from the faces' edge flags, walks them
 * greedily to get an order, then rewrites the vertex array and the corners that index it. Faces
 * refer to corners, not vertices, so they stay as they are.
 */
#include "tools/mediagen/kit/edge_walk.h"

#include <cmath>
#include <vector>

namespace mediagen {

namespace {

using Point = std::array<float, 3>;

Point direction(const Point& from, const Point& to) {
    Point d{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Two vertices at the same place give a zero vector, not a division by zero.
    if (length > 0)
        for (float& c : d)
            c /= length;
    return d;
}

float dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The vertices each vertex is joined to by a flagged edge, each neighbour once, in face order.
std::vector<std::vector<uint16_t>> flaggedNeighbours(const u3d::U3dObject& object) {
    std::vector<std::vector<uint16_t>> next(object.vertices.size());
    auto join = [&](uint16_t a, uint16_t b) {
        // An edge shared by two faces can come up twice; it is kept once.
        for (uint16_t n : next[a])
            if (n == b) return;
        next[a].push_back(b);
    };
    for (const u3d::U3dFace& face : object.faces)
        for (int i = 0; i < 3; ++i) {
            // Bit i flags the edge from corner i to the next; bit 2 closes the triangle from
            // corner 2 to corner 0.
            if (!((face.edgeFlags >> i) & 1u)) continue;
            const uint16_t a = object.corners[face.corners[size_t(i)]].vertex;
            const uint16_t b = object.corners[face.corners[size_t((i + 1) % 3)]].vertex;
            join(a, b);
            join(b, a);
        }
    return next;
}

} // namespace

void orderVerticesAlongEdges(u3d::U3dObject& object) {
    const auto next = flaggedNeighbours(object);
    const size_t count = object.vertices.size();
    std::vector<bool> taken(count, false);
    std::vector<uint16_t> order;
    order.reserve(count);
    for (size_t first = 0; first < count; ++first) {
        if (taken[first] || next[first].empty()) continue;
        uint16_t at = uint16_t(first);
        // With no heading yet every neighbour scores 0, and the strict comparison keeps the first.
        Point heading{0, 0, 0};
        for (;;) {
            taken[at] = true;
            order.push_back(at);
            int best = -1;
            // Below any cosine, so even a full turn back at -1 is taken when nothing better is
            // free.
            float straightest = -2;
            for (uint16_t n : next[at]) {
                if (taken[n]) continue;
                const float straight =
                    dot(heading, direction(object.vertices[at], object.vertices[n]));
                if (straight > straightest) {
                    straightest = straight;
                    best = n;
                }
            }
            if (best < 0) break;
            heading = direction(object.vertices[at], object.vertices[size_t(best)]);
            at = uint16_t(best);
        }
    }
    // Vertices on no flagged edge go last, in their old order, so `order` holds every vertex
    // exactly once.
    for (size_t v = 0; v < count; ++v)
        if (!taken[v]) order.push_back(uint16_t(v));

    std::vector<uint16_t> newIndex(count);
    std::vector<Point> vertices(count);
    for (size_t i = 0; i < count; ++i) {
        // `order` maps new to old, newIndex old to new: order {2, 0, 1} gives newIndex {1, 2, 0}.
        newIndex[order[i]] = uint16_t(i);
        vertices[i] = object.vertices[order[i]];
    }
    object.vertices = std::move(vertices);
    for (u3d::U3dCorner& corner : object.corners)
        corner.vertex = newIndex[corner.vertex];
}

} // namespace mediagen
