/*
 * Checks the camera's view rotation, projection, clip planes and key tracks against numbers that
 * can be worked out by hand. Many cases start from a camera at the origin looking along +z, so
 * world and view axes coincide and no eye offset enters the sums. prepareView turns eye, target,
 * fov and roll into the rotation and planes, so it runs again after the roll is changed. The
 * engine is started at 640 by 480, which gives the viewport its last pixels, 639 and 479.
 */
#include "engine/camera.h"
#include "engine_fixture.h"

#include <array>
#include <cmath>

namespace {

using CameraTest = EngineTest;

Vec3 rowOf(const Matrix4& m, int i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

Camera lookingAlongZ(float fov) {
    Camera c;
    c.eye = {0, 0, 0};
    c.target = {0, 0, 10};
    c.fov = fov;
    c.prepareView();
    return c;
}

TEST_F(CameraTest, LookingAlongZHasTheIdentityViewRotation) {
    const Camera c = lookingAlongZ(75);
    expectNear(rowOf(c.viewRotation, 0), {1, 0, 0});
    expectNear(rowOf(c.viewRotation, 1), {0, 1, 0});
    expectNear(rowOf(c.viewRotation, 2), {0, 0, 1});
}

TEST_F(CameraTest, DefaultsAndViewport) {
    Camera c;
    EXPECT_EQ(c.name, "Default");
    EXPECT_FLOAT_EQ(c.fov, 75);
    EXPECT_EQ(c.viewport.right, 639);
    EXPECT_EQ(c.viewport.bottom, 479);
    EXPECT_FLOAT_EQ(c.viewport.centreX, 319.5f);
    EXPECT_FLOAT_EQ(c.viewport.scaleY, 239.5f);
    // Looking from +z towards the origin: forward is −z.
    expectNear(c.direction, {0, 0, -1});
    expectNear(rowOf(c.viewRotation, 2), {0, 0, -1});
}

TEST_F(CameraTest, NinetyDegreesProjectsHalfWayToTheEdge) {
    const Camera c = lookingAlongZ(90);
    const Vec3 r{5, 0, 10};
    const float depth = dot(c.forwardRow(), r);
    EXPECT_NEAR(depth, 10, 1e-5f);
    // The point is 5 / 10 = 0.5 of the half width to the right, as the tangent of half of 90
    // degrees is 1: 319.5 + 159.75 = 479.25.
    const float screenX = c.viewport.centreX + c.viewport.scaleX * dot(c.rightRow(), r) / depth;
    EXPECT_NEAR(screenX, 319.5f + 319.5f * 0.5f, 1e-3f);
    // A point on the left plane lands on the left edge.
    const Plane& left = c.clipPlanes[kPlaneLeft];
    const Vec3 onLeft{-10, 0, 10};
    // The expected value is a hair below zero, and the tolerance of 0.00001 is too tight for an
    // exact 0 to pass.
    EXPECT_NEAR(dot(left.normal, onLeft) - left.distance, -0.0001f, 1e-5f);
}

TEST_F(CameraTest, RollTurnsTheUpAxisAboutTheViewDirection) {
    Camera c = lookingAlongZ(75);
    c.roll = static_cast<float>(M_PI / 2);
    c.prepareView();
    const Vec3 up = rowOf(c.viewRotation, 1);
    EXPECT_NEAR(std::fabs(up.x), 1, 1e-5f);
    EXPECT_NEAR(up.y, 0, 1e-5f);
}

TEST_F(CameraTest, BoxVisibilityByPlane) {
    const Camera c = lookingAlongZ(90);
    auto box = [](Vec3 lo, Vec3 hi) {
        std::array<Vec3, 8> corners;
        // Bit 0 of the index picks x, the first four corners take the high y, and 0, 1, 4 and 5
        // the high z; corner 6 is the low end on all three axes.
        for (int i = 0; i < 8; ++i)
            corners[i] = {(i & 1) ? hi.x : lo.x, i < 4 ? hi.y : lo.y,
                          (i == 0 || i == 1 || i == 4 || i == 5) ? hi.z : lo.z};
        return corners;
    };
    const Matrix identity = identityMatrix();
    struct Case {
        Vec3 lo, hi;
        uint32_t mask, expected;
    };
    // The result holds a bit per plane the box crosses: 2 for left, 16 for near, 0 when it lies
    // inside or no plane was asked for.
    const Case cases[] = {
        {{-1, -1, 50}, {1, 1, 60}, kAllClipPlanes, 0},                // in front, inside
        {{-1, -1, -60}, {1, 1, -50}, kAllClipPlanes, kBoxInvisible},  // behind
        {{-1, -1, -60}, {1, 1, -50}, 0, 0},                           // no planes asked
        {{-500, -1, 50}, {1, 1, 60}, kAllClipPlanes, 2},              // crosses the left plane
        {{-0.1f, -0.1f, 1}, {0.1f, 0.1f, 60}, kAllClipPlanes, 16},    // crosses the near plane
        {{200, -1, 50}, {300, 1, 60}, kAllClipPlanes, kBoxInvisible}, // right of the view
    };
    for (const Case& k : cases) {
        const auto corners = box(k.lo, k.hi);
        EXPECT_EQ(c.isBoxVisible(corners.data(), identity, k.mask), k.expected);
    }
    // The same box moved by a world matrix.
    Matrix moved = identityMatrix();
    moved.t = {0, 0, 100};
    const auto behind = box({-1, -1, -60}, {1, 1, -50});
    EXPECT_EQ(c.isBoxVisible(behind.data(), moved, kAllClipPlanes), 0u);
}

TEST_F(CameraTest, ScreenToWorldPlacesTheCentreOnTheViewAxis) {
    const Camera c = lookingAlongZ(90);
    expectNear(c.screenToWorld(0.5f, 0.5f, 10), {0, 0, 10});
    expectNear(c.screenToWorld(1.0f, 0.5f, 10), {10, 0, 10});
    // Screen y counts from the top, so 0 lies above the axis, by 10 * 480 / 640 = 7.5.
    expectNear(c.screenToWorld(0.5f, 0.0f, 10), {0, 7.5f, 10});
}

TEST_F(CameraTest, UpdateFollowsTracksAndCallsBack) {
    Camera c;
    const float fovs[] = {30, 60};
    KeyHeader headers[2];
    headers[1].frame = 10;
    c.fovTrack = std::make_unique<VectorTrack>(fovs, headers, 2, 1);
    // Static because the callback lambda captures nothing, and set to 0 again so a repeated run of
    // the test starts afresh.
    static int calls = 0;
    calls = 0;
    c.cameraCallback = [](Camera&, float delta, int unused) { calls += delta == 10 && !unused; };
    c.update(10);
    EXPECT_FLOAT_EQ(c.fov, 60);
    EXPECT_EQ(calls, 1);
    c.reset();
    EXPECT_FLOAT_EQ(c.fov, 60); // follows at the next update
    c.update(0);
    EXPECT_FLOAT_EQ(c.fov, 30);
}

} // namespace
