/*
 * Builds a capped tube as one lathe profile, measured along the axis from `from`, and leaves the
 * surface to latheAlong().
 */
#include "tools/mediagen/kit/limbs.h"

#include <cmath>

namespace mediagen {

namespace {

constexpr int kCapSteps = 3;
constexpr float kQuarterTurn = 1.5707963f;

} // namespace

void tube(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float radiusFrom, float radiusTo,
          int segments) {
    const Vec3 d{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The ends must be different points, as the axis is their difference divided by its length.
    const Vec3 axis{d[0] / length, d[1] / length, d[2] / length};
    // from the pole beyond `to` down the side to the pole beyond `from`
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= kCapSteps; ++k) {
        // Steps of 30 degrees take the radius from 0 at the pole to radiusTo level with `to`.
        const float t = kQuarterTurn * float(k) / kCapSteps;
        profile.push_back({radiusTo * std::sin(t), length + radiusTo * std::cos(t)});
    }
    for (int k = 0; k <= kCapSteps; ++k) {
        // Continues from 90 to 180 degrees, so y falls from 0 to -radiusFrom; the step between the
        // two caps forms the side.
        const float t = kQuarterTurn * (1.0f + float(k) / kCapSteps);
        profile.push_back({radiusFrom * std::sin(t), radiusFrom * std::cos(t)});
    }
    latheAlong(mesh, profile, segments, from, axis);
}

} // namespace mediagen
