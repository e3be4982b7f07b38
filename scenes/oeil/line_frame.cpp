#include "scenes/oeil/line_frame.h"

#include "engine/math3d.h"
#include "engine/random.h"
#include "engine/renderer_instance.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSegments = 120;
constexpr Rgba kStartColour{0.81f, 0.58f, 0.17f, 1.0f};
constexpr Rgba kEndColour{0.81f, 0.78f, 0.37f, 1.0f};
constexpr float kHomeShare = 1.0f / 16.0f;
constexpr float kWobble = 0.3f;
constexpr float kMiddle = 0.5f;

// In pixels of the 640 × 480 virtual screen: where each line lies across, where it starts
// and how long it is along.
struct LinePlace {
    bool vertical;
    float position, start, length;
};
constexpr LinePlace kPlaces[] = {
    {false, 409, 0, 302}, {false, 415, 0, 560}, {false, 422, 0, 797},
    {false, 435, 0, 830}, {true, 540, 0, 545},  {true, 545, 10, 475},
    {true, 550, 13, 202}, {true, 560, 2, 455},  {true, 575, 0, 415},
};

// A point of a line: along is x on a horizontal line and y on a vertical one.
Vec3 at(bool vertical, float along, float across) {
    return vertical ? Vec3{across, along, 0} : Vec3{along, across, 0};
}

} // namespace

FrameLine::FrameLine(bool isVertical, float position, float start, float length)
    : spline(kFramePoints, kSegments), vertical(isVertical) {
    spline.screenSpace = 1;
    spline.startColour = kStartColour;
    spline.endColour = kEndColour;
    // point 0 doubles point 1, so the curve starts exactly at the line's start
    home[0] = at(vertical, start, position);
    for (int k = 0; k + 1 < kFramePoints; ++k)
        home[static_cast<size_t>(k + 1)] =
            at(vertical, start + static_cast<float>(k) * length / 12.0f, position);
    current = home;
}

LineFrame::LineFrame() {
    lines.reserve(std::size(kPlaces));
    for (const LinePlace& p : kPlaces) {
        const float across = p.vertical ? 640.0f : 480.0f;
        const float along = p.vertical ? 480.0f : 640.0f;
        lines.emplace_back(p.vertical, p.position / across, p.start / along, p.length / along);
    }
}

void LineFrame::update() {
    lines.front().spline.beginBatch(); // every line has the same look: one draw for all
    for (FrameLine& line : lines) {
        for (int k = 0; k < kFramePoints; ++k) {
            Vec3& c = line.current[static_cast<size_t>(k)];
            const Vec3& h = line.home[static_cast<size_t>(k)];
            c.x += (h.x - c.x) * kHomeShare;
            c.y += (h.y - c.y) * kHomeShare;
            line.spline.setPoint(k, c.x, c.y, 0.0f);
        }
        line.spline.addSegments();
    }
    renderer().endBatch();
}

void LineFrame::kick(float strength) {
    for (FrameLine& line : lines) {
        for (int k = 0; k < kFramePoints; ++k) {
            Vec3& c = line.current[static_cast<size_t>(k)];
            const float a = (line.vertical ? c.y : c.x) / kMiddle;
            const float w = strength * std::min(1.0f, a);
            const float angle = (static_cast<float>(k) / 12.0f) * 4.0f * kPi;
            const float r1 = showRandUnit();
            const float r2 = showRandUnit();
            c.x = c.x * (1.0f - w) + w * (r1 * std::cos(angle) * w * kWobble + kMiddle);
            c.y = c.y * (1.0f - w) + w * (r2 * std::sin(angle) * w * kWobble + kMiddle);
        }
    }
}
