/*
 * Rasterises strokes and polygons into masks and generates elliptical contours to feed them.
 * Strokes get soft edges from each pixel centre's distance to the segment, fills from counting
 * samples along four scanlines per pixel row. Both write through keepMax, so the order of drawing
 * does not matter and a shape cannot lower what is already there.
 */
#include "tools/mediagen/kit/shapes.h"

#include "engine/math3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mediagen {

namespace {

constexpr int kSamples = 4; // per pixel side when filling

void keepMax(Mask& mask, int x, int y, float value) {
    float& v = mask.at(x, y);
    v = std::max(v, value);
}

} // namespace

void strokeSegment(Mask& mask, Point2 a, Point2 b, float width, float value) {
    const float half = width * 0.5f;
    // The extra pixel on each side leaves room for the soft rim, which reaches half a pixel beyond
    // the stroke.
    const int x0 = std::max(0, int(std::floor(std::min(a[0], b[0]) - half - 1)));
    const int x1 = std::min(mask.width - 1, int(std::ceil(std::max(a[0], b[0]) + half + 1)));
    const int y0 = std::max(0, int(std::floor(std::min(a[1], b[1]) - half - 1)));
    const int y1 = std::min(mask.height - 1, int(std::ceil(std::max(a[1], b[1]) + half + 1)));
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    const float lengthSquared = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f - a[0], py = y + 0.5f - a[1];
            // Position of the nearest point along the segment, 0 at a and 1 at b once clamped. A
            // segment of no length uses t = 0 and draws a round dot.
            float t = lengthSquared > 0 ? (px * dx + py * dy) / lengthSquared : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float d = std::hypot(px - t * dx, py - t * dy);
            // Falls from 1 to 0 across one pixel centred on the edge. For width 3 it is 1 up to a
            // distance of 1, 0.5 at 1.5 and 0 from 2 on.
            const float coverage = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) keepMax(mask, x, y, coverage * value);
        }
    }
}

void strokePath(Mask& mask, const Contour& path, float width, bool closed, float value) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
        strokeSegment(mask, path[i], path[i + 1], width, value);
    // With only two points the closing segment would retrace the first.
    if (closed && path.size() > 2) strokeSegment(mask, path.back(), path.front(), width, value);
}

void fillPolygon(Mask& mask, const Contour& polygon, float value) {
    if (polygon.size() < 3) return;
    float top = polygon[0][1], bottom = polygon[0][1];
    for (const Point2& p : polygon) {
        top = std::min(top, p[1]);
        bottom = std::max(bottom, p[1]);
    }
    const int y0 = std::max(0, int(std::floor(top)));
    const int y1 = std::min(mask.height - 1, int(std::ceil(bottom)));
    std::vector<float> row(size_t(mask.width));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int s = 0; s < kSamples; ++s) {
            const float sy = y + (s + 0.5f) / kSamples;
            crossings.clear();
            for (size_t i = 0; i < polygon.size(); ++i) {
                const Point2& p = polygon[i];
                const Point2& q = polygon[(i + 1) % polygon.size()];
                // An end exactly on the scanline counts as above it for both edges that share it,
                // so crossings come in even numbers and pair up. Horizontal edges are skipped too,
                // which keeps the division below from being by zero.
                if ((p[1] <= sy) == (q[1] <= sy)) continue;
                crossings.push_back(p[0] + (sy - p[1]) / (q[1] - p[1]) * (q[0] - p[0]));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // samples at x + (k + 0.5) / 4 inside [left, right)
                const float left = crossings[i] * kSamples - 0.5f;
                const float right = crossings[i + 1] * kSamples - 0.5f;
                // Crossings at 1.0 and 2.0 give left 3.5 and right 7.5, so samples 4 to 7 are
                // filled: exactly the four of pixel 1. Each adds 1/16, and four scanlines bring
                // the pixel to 1.
                const int first = std::max(0, int(std::ceil(left)));
                const int last = std::min(mask.width * kSamples - 1, int(std::ceil(right)) - 1);
                for (int k = first; k <= last; ++k)
                    row[size_t(k / kSamples)] += 1.0f / (kSamples * kSamples);
            }
        }
        for (int x = 0; x < mask.width; ++x)
            if (row[size_t(x)] > 0) keepMax(mask, x, y, std::min(row[size_t(x)], 1.0f) * value);
    }
}

// Both ends are included and `steps` must be at least 1. With a1 below a0 the points run the other
// way.
Contour ellipseArc(float cx, float cy, float rx, float ry, float a0, float a1, int steps) {
    Contour points;
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(steps);
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}

Contour ellipse(float cx, float cy, float rx, float ry, int steps) {
    Contour points = ellipseArc(cx, cy, rx, ry, 0.0f, kTwoPi, steps);
    points.pop_back(); // the closing point repeats the first
    return points;
}

} // namespace mediagen
