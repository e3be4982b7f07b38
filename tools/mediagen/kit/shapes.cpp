#include "tools/mediagen/kit/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mediagen {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float lengthSquared = dx * dx + dy * dy;
    const float t = lengthSquared > 0
                        ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Signed distance to a closed polygon: the distance to its nearest edge, negative inside
// (even-odd rule).
Distance closedPath(std::vector<float> xs, std::vector<float> ys) {
    return [xs, ys](float x, float y) {
        float nearest = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++) {
            nearest = std::min(nearest, segmentDistance(x, y, xs[j], ys[j], xs[i], ys[i]));
            if ((ys[i] > y) != (ys[j] > y) &&
                x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

} // namespace

Distance circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Distance polygon(float cx, float cy, float radius, int sides, float angle) {
    std::vector<float> xs, ys;
    for (int i = 0; i < sides; ++i) {
        const float a = angle + kTwoPi * float(i) / float(sides);
        xs.push_back(cx + radius * std::cos(a));
        ys.push_back(cy + radius * std::sin(a));
    }
    return closedPath(xs, ys);
}

Distance star(float cx, float cy, float outer, float inner, int points, float angle) {
    std::vector<float> xs, ys;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = angle + kTwoPi * float(i) / float(2 * points);
        const float r = i % 2 ? inner : outer;
        xs.push_back(cx + r * std::cos(a));
        ys.push_back(cy + r * std::sin(a));
    }
    return closedPath(xs, ys);
}

Distance capsule(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) { return segmentDistance(x, y, ax, ay, bx, by) - width / 2; };
}

Distance outline(Distance shape, float width) {
    return [=](float x, float y) { return std::fabs(shape(x, y)) - width / 2; };
}

Distance unite(Distance a, Distance b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Distance subtract(Distance a, Distance b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Mask shapeMask(const Distance& shape, int width, int height) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.at(x, y) = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
    return mask;
}

} // namespace mediagen
