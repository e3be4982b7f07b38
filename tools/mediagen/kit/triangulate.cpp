/*
 * Turns an outline with holes into triangles by ear clipping. triangulate numbers the points in
 * the caller's order, bridgeHole splices the holes one by one into the outline until a single ring
 * is left, and the clipping loop then cuts convex corners off that ring. Bridges repeat positions
 * in the ring, but each Vertex carries its original index, so the resulting triples still point
 * into the caller's contours.
 */
#include "tools/mediagen/kit/triangulate.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mediagen {

namespace {

struct Vertex {
    Point2 p;
    int index; // into the caller's numbering
};

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1.
float cross(const Point2& o, const Point2& a, const Point2& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool inTriangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Joins a clockwise hole into the counter-clockwise polygon through a bridge from the hole's
// rightmost point to a polygon vertex it can see (the nearest edge hit by a ray to +x, then
// the reflex vertex inside the sight triangle closest in angle, if any).
void bridgeHole(std::vector<Vertex>& poly, const std::vector<Vertex>& hole) {
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (hole[i].p[0] > hole[m].p[0]) m = i;
    const Point2 M = hole[m].p;
    float bestX = 1e30f;
    size_t edge = poly.size();
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point2 &a = poly[i].p, &b = poly[(i + 1) % poly.size()].p;
        // Comparing with > on both ends skips horizontal edges, so the division below cannot be by
        // zero, and a vertex exactly at the ray's height counts as below it for both of its edges.
        if ((a[1] > M[1]) == (b[1] > M[1])) continue;
        float x = a[0] + (M[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
        if (x >= M[0] && x < bestX) {
            bestX = x;
            edge = i;
        }
    }
    if (edge == poly.size()) throw std::runtime_error("hole outside its outline");
    size_t j = edge, k = (edge + 1) % poly.size();
    // The hit edge's right-hand end is the first candidate; the loop below replaces it only if a
    // reflex vertex lies in the triangle M, I, P and could block the view.
    size_t visible = poly[j].p[0] > poly[k].p[0] ? j : k;
    const Point2 I{bestX, M[1]};
    const Point2 P = poly[visible].p;
    float bestAngle = 1e30f;
    for (size_t i = 0; i < poly.size(); ++i) {
        if (i == visible) continue;
        const Point2& q = poly[i].p;
        const Point2& prev = poly[(i + poly.size() - 1) % poly.size()].p;
        const Point2& next = poly[(i + 1) % poly.size()].p;
        bool reflex = cross(prev, q, next) <= 0;
        if (!reflex) continue;
        // The corner order depends on whether P is above or below the ray, because inTriangle
        // needs a counter-clockwise triangle.
        bool inside = P[1] > M[1] ? inTriangle(q, M, I, P) : inTriangle(q, M, P, I);
        if (!inside) continue;
        float angle = std::atan2(std::fabs(q[1] - M[1]), q[0] - M[0]);
        if (angle < bestAngle) {
            bestAngle = angle;
            visible = i;
        }
    }
    std::vector<Vertex> joined(poly.begin(), poly.begin() + long(visible) + 1);
    // The inclusive bound pushes the hole's rightmost point twice, and the visible vertex is
    // repeated after it, so the ring can cross the bridge and come back. A 4-point outline and a
    // 4-point hole give 4 + 4 + 2 = 10 vertices.
    for (size_t i = 0; i <= hole.size(); ++i)
        joined.push_back(hole[(m + i) % hole.size()]);
    joined.push_back(poly[visible]);
    joined.insert(joined.end(), poly.begin() + long(visible) + 1, poly.end());
    poly.swap(joined);
}

} // namespace

float signedArea(const Contour& c) {
    // Shoelace sum: a counter-clockwise unit square adds up to 2, halved to 1.
    float a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Point2 &p = c[i], &q = c[(i + 1) % c.size()];
        a += p[0] * q[1] - q[0] * p[1];
    }
    return a * 0.5f;
}

std::vector<std::array<int, 3>> triangulate(const Contour& outer,
                                            const std::vector<Contour>& holes) {
    std::vector<Vertex> poly;
    // Numbers are given out before the holes are sorted, so the sort cannot change which point an
    // index means.
    int next = 0;
    for (const Point2& p : outer)
        poly.push_back({p, next++});
    std::vector<std::vector<Vertex>> holeVertices;
    for (const Contour& h : holes) {
        std::vector<Vertex> hv;
        for (const Point2& p : h)
            hv.push_back({p, next++});
        holeVertices.push_back(hv);
    }
    // Rightmost holes first, so every bridge sees the polygon as it stands.
    std::sort(holeVertices.begin(), holeVertices.end(), [](const auto& a, const auto& b) {
        auto right = [](const std::vector<Vertex>& h) {
            float x = -1e30f;
            for (const Vertex& v : h)
                x = std::max(x, v.p[0]);
            return x;
        };
        return right(a) > right(b);
    });
    for (const auto& h : holeVertices)
        bridgeHole(poly, h);

    std::vector<std::array<int, 3>> triangles;
    // Every pass removes exactly one vertex, clipped or dropped, so a ring of n vertices needs n −
    // 3 passes.
    size_t guard = 0;
    while (poly.size() > 3 && guard < 100000) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < poly.size() && !clipped; ++i) {
            size_t a = (i + poly.size() - 1) % poly.size(), c = (i + 1) % poly.size();
            const Point2 &pa = poly[a].p, &pb = poly[i].p, &pc = poly[c].p;
            if (cross(pa, pb, pc) <= 0) continue; // reflex or flat
            bool empty = true;
            for (size_t k = 0; k < poly.size() && empty; ++k) {
                if (k == a || k == i || k == c) continue;
                const Point2& q = poly[k].p;
                // inTriangle accepts corners as inside, so without this skip a bridge's repeated
                // point would block a valid ear.
                if (q == pa || q == pb || q == pc) continue; // bridge duplicates
                if (inTriangle(q, pa, pb, pc)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({poly[a].index, poly[i].index, poly[c].index});
            poly.erase(poly.begin() + long(i));
            clipped = true;
        }
        if (!clipped) {
            // Only flat or degenerate corners are left: drop one and go on.
            size_t worst = 0;
            // The corner with the smallest area goes without emitting a triangle, which changes
            // the remaining shape least.
            float smallest = 1e30f;
            for (size_t i = 0; i < poly.size(); ++i) {
                size_t a = (i + poly.size() - 1) % poly.size(), c = (i + 1) % poly.size();
                float area = std::fabs(cross(poly[a].p, poly[i].p, poly[c].p));
                if (area < smallest) {
                    smallest = area;
                    worst = i;
                }
            }
            poly.erase(poly.begin() + long(worst));
        }
    }
    // A flat or clockwise remainder adds nothing, and an outline of fewer than three points
    // without holes gives an empty result.
    if (poly.size() == 3 && cross(poly[0].p, poly[1].p, poly[2].p) > 0)
        triangles.push_back({poly[0].index, poly[1].index, poly[2].index});
    return triangles;
}

} // namespace mediagen
