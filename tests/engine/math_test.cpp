/*
 * Checks the curve, quaternion, matrix and vector helpers against values small enough to work out
 * by hand. The tests share no state, only expectNear, which compares two vectors component by
 * component within a tolerance. Several of them build a quarter turn from an axis and an angle,
 * write it into a Matrix and push a point through it, so an error in any of these steps shows in
 * the final point.
 */
#include "engine/curve_path.h"
#include "engine/math3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CurvePath, EvaluatesUniformCatmullRomBetweenTheInnerPoints) {
    struct Case {
        uint32_t points;
        float t;
        float expected; // one float per point: point i holds i × 10
    };
    const Case cases[] = {
        {4, 0.0f, 10}, {4, 0.7f, 10}, {4, 1.0f, 10}, // n − 4 = 0: always point 1
        {6, 0.0f, 10}, {6, 0.5f, 20}, {6, 1.0f, 30}, // point 1 … point n − 3
        {2, 0.3f, 10},                               // raised to 4 points
    };
    for (const Case& c : cases) {
        CurvePath path(c.points, 1);
        for (uint32_t i = 0; i < path.pointCount(); ++i)
            *path.point(i) = 10.0f * i;
        // Starts at a value that no case expects, so an evaluate that wrote nothing would fail.
        float out = -1;
        path.evaluate(c.t, &out);
        EXPECT_FLOAT_EQ(out, c.expected) << c.points << " points at " << c.t;
    }
    CurvePath path(5, 3);
    EXPECT_EQ(path.point(5), nullptr);
    EXPECT_NE(path.point(4), nullptr);
}

TEST(Quaternion, ProductWithIdentityGivesTheOtherNormalised) {
    Quat q{0, 0, 0, 1};
    // The length of (0, 0, 3, 4) is 5, hence 0.6 and 0.8; the product replaces q.
    quaternionMultiply(q, {0, 0, 3, 4});
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.z, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
    const Quat q = quaternionFromAxisAngle({0, 1, 0}, 0.8f);
    const Quat minus = quaternionScaled(q, -1);
    // q and −q are the same rotation, so the blend has to stay at q, even for s outside 0 to 1.
    for (float s : {-0.5f, 0.0f, 0.3f, 1.0f, 1.7f}) {
        const Quat r = slerp(q, minus, s);
        EXPECT_NEAR(r.x, q.x, 1e-6f);
        EXPECT_NEAR(r.y, q.y, 1e-6f);
        EXPECT_NEAR(r.w, q.w, 1e-6f);
    }
}

TEST(Quaternion, RowsOfAQuarterTurnAboutZ) {
    Matrix m = identityMatrix();
    m.t = {1, 2, 3};
    // The axis has length 5 on purpose: it must be normalised first. Only the rows are written, so
    // the translation set above survives.
    quaternionToRows(m, quaternionFromAxisAngle({0, 0, 5}, static_cast<float>(M_PI / 2)));
    expectNear(transformPoint(m, {1, 0, 0}), Vec3{1, 1, 3});
    expectNear(m.t, Vec3{1, 2, 3});
}

TEST(Matrix, FromPlane) {
    const Matrix m = matrixFromPlane({{0, 0, 1}, 5});
    expectNear(m.row[0], {1, 0, 0});
    expectNear(m.row[1], {0, 1, 0});
    expectNear(m.row[2], {0, 0, 1});
    expectNear(m.t, {0, 0, 5});
    // A normal along y has its own rows, and no translation.
    const Matrix up = matrixFromPlane({{0, 1, 0}, 2});
    expectNear(up.row[1], {0, 0, 1});
    expectNear(up.t, {0, 0, 0});
    const Matrix side = matrixFromPlane({{1, 0, 0}, 3});
    expectNear(rotateVector(side, {1, 0, 0}), {0, 0, 1});
    expectNear(side.t, {3, 0, 0});
}

TEST(Matrix, ComposeAppliesTheParentAfterTheChild) {
    Matrix parent = identityMatrix();
    quaternionToRows(parent, quaternionFromAxisAngle({0, 0, 1}, static_cast<float>(M_PI / 2)));
    parent.t = {10, 0, 0};
    Matrix child = identityMatrix();
    child.t = {1, 0, 0};
    const Matrix world = composedMatrix(child, parent);
    const Vec3 p{0, 2, 0};
    // The child moves p to (1, 2, 0), the parent turns that to (−2, 1, 0) and shifts it to (8, 1,
    // 0).
    expectNear(transformPoint(world, p), transformPoint(parent, transformPoint(child, p)));
    expectNear(pointToObjectSpace(world, transformPoint(world, p)), p, 1e-5f);
    Matrix t = world;
    transposeRotation(t);
    expectNear(rotateVector(t, {0, 1, 0}), vectorToObjectSpace(world, {0, 1, 0}));
}

TEST(Vector, NormaliseKeepsZero) {
    expectNear(normalise({0, 0, 0}), {0, 0, 0});
    expectNear(normalise({3, 0, 4}), {0.6f, 0, 0.8f});
    const Plane p = planeFromNormalAndPoint({0, 2, 0}, {5, 3, 1});
    // The normal becomes (0, 1, 0) before the dot product with (5, 3, 1); left at length 2 it
    // would give 6.
    EXPECT_FLOAT_EQ(p.distance, 3);
}

} // namespace
