/*
 * Draws glowing lines and arcs by scanning a clipped bounding box and measuring how far each pixel
 * centre lies from the stroke's centre line. addAt turns that distance into brightness for both.
 * Light is summed, so strokes that cross are brighter where they overlap.
 */
#include "tools/mediagen/kit/strokes.h"

#include "engine/math3d.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

// Adds the stroke's profile at distance d from its centre line.
void addAt(Picture& pic, int x, int y, float d, float halfWidth, Colour colour, float sharpness) {
    // Also keeps the base of pow positive, and returns before the division when halfWidth is 0.
    if (d >= halfWidth) return;
    pic.at(x, y) = pic.at(x, y) + colour * std::pow(1.0f - d / halfWidth, sharpness);
}

} // namespace

void addLine(Picture& pic, float x0, float y0, float x1, float y1, float halfWidth, Colour colour,
             float sharpness) {
    const float dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    const int left = std::max(0, int(std::min(x0, x1) - halfWidth));
    const int right = std::min(pic.width - 1, int(std::max(x0, x1) + halfWidth) + 1);
    const int top = std::max(0, int(std::min(y0, y1) - halfWidth));
    const int bottom = std::min(pic.height - 1, int(std::max(y0, y1) + halfWidth) + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Clamping to the ends is what rounds them; a line of no length becomes a dot.
            const float t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f) : 0;
            addAt(pic, x, y, std::hypot(px - t * dx, py - t * dy), halfWidth, colour, sharpness);
        }
}

void addArc(Picture& pic, float cx, float cy, float radius, float from, float to, float halfWidth,
            Colour colour, float sharpness) {
    const float span = to - from;
    const int left = std::max(0, int(cx - radius - halfWidth));
    const int right = std::min(pic.width - 1, int(cx + radius + halfWidth) + 1);
    const int top = std::max(0, int(cy - radius - halfWidth));
    const int bottom = std::min(pic.height - 1, int(cy + radius + halfWidth) + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const float px = x + 0.5f - cx, py = y + 0.5f - cy;
            // Negating py turns the picture's downward y into counter-clockwise angles, measured
            // from `from`.
            float a = std::atan2(-py, px) - from;
            // Wraps into one turn from 0, so an arc may cross atan2's jump at π: from = 3 and a
            // pixel at −3 give −6, which becomes 0.28.
            a -= kTwoPi * std::floor(a / kTwoPi);
            // A span of a full turn or more draws the whole circle. `to` must not be below `from`,
            // or no pixel passes.
            if (span < kTwoPi && a > span) continue;
            addAt(pic, x, y, std::fabs(std::hypot(px, py) - radius), halfWidth, colour, sharpness);
        }
}

} // namespace mediagen
