/*
 * Builds and combines the engine's rotations, as matrix rows or quaternions, along with planes and
 * 4 × 4 products. The functions share no state and depend on their arguments alone; angles are in
 * radians. Quaternions pass through quaternionToRows to become matrix rows, and composedMatrix
 * then chains matrices from child to parent.
 */
#include "engine/math3d.h"

#include <cmath>
#include <utility>

namespace {
// Below this 1 − cosθ the sine of θ is too small to divide by: interpolate linearly.
constexpr float kSlerpLinearLimit = 1e-6f;
} // namespace

float length(Vec3 v) { return std::sqrt(dot(v, v)); }

Vec3 normalise(Vec3 v) {
    float len = length(v);
    // Only an exact zero length is caught, which keeps the division below from producing
    // infinities or NaNs.
    if (len == 0.0f) return {0, 0, 0};
    float inv = 1.0f / len;
    return v * inv;
}

Matrix identityMatrix() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}}; }

void setMatrixRow(Matrix& m, int index, float x, float y, float z) {
    if (index < 0 || index > 2) return;
    m.row[index] = {x, y, z};
}

void scaleRotation(Matrix& m, float factor) {
    for (Vec3& r : m.row)
        r = r * factor;
}

// Row i of the product is the sum of the local rows weighted by the entries of parent row i. The
// result is built apart from both inputs, so composeMatrix can assign it over its own argument.
Matrix composedMatrix(const Matrix& local, const Matrix& parent) {
    Matrix out;
    for (int i = 0; i < 3; ++i) {
        const Vec3& p = parent.row[i];
        out.row[i] = local.row[0] * p.x + local.row[1] * p.y + local.row[2] * p.z;
    }
    // The local translation is expressed in the parent's axes, so the parent turns it before
    // adding its own.
    out.t = rotateVector(parent, local.t) + parent.t;
    return out;
}

void composeMatrix(Matrix& m, const Matrix& parent) { m = composedMatrix(m, parent); }

// This inverts the rotation only while the rows are orthonormal; after scaleRotation it does not.
// The translation stays as it was.
void transposeRotation(Matrix& m) {
    std::swap(m.row[0].y, m.row[1].x);
    std::swap(m.row[0].z, m.row[2].x);
    std::swap(m.row[1].z, m.row[2].y);
}

void quaternionToRows(Matrix& m, Quat q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // With these signs a quarter turn about z, q = (0, 0, 0.707, 0.707), gives rows (0, 1, 0) and
    // (−1, 0, 0), so +x is carried to −y.
    m.row[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)};
    m.row[1] = {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)};
    m.row[2] = {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)};
}

// Rotation rows Ya × Xb: a turn by a about y and by b about x (aiming along a normal).
static void yawPitchRows(Matrix& m, float a, float b) {
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const Vec3 ya[3] = {{ca, 0, -sa}, {0, 1, 0}, {sa, 0, ca}};
    const Vec3 xb[3] = {{1, 0, 0}, {0, cb, sb}, {0, -sb, cb}};
    for (int i = 0; i < 3; ++i)
        m.row[i] = xb[0] * ya[i].x + xb[1] * ya[i].y + xb[2] * ya[i].z;
}

Matrix matrixFromPlane(const Plane& plane) {
    const Vec3 n = plane.normal;
    Matrix m = identityMatrix();
    const float xz = std::sqrt(n.x * n.x + n.z * n.z);
    // A normal along y has no heading in the xz plane and n.z / xz would divide by zero, so this
    // case takes fixed rows.
    if (xz == 0.0f) {
        m.row[0] = {1, 0, 0};
        m.row[1] = {0, 0, 1};
        m.row[2] = {0, 1, 0};
        m.t = {0, 0, 0};
        return m;
    }
    float a = std::acos(n.z / xz);
    // acos yields 0 … π and cannot tell left from right, so the sign comes from n.x: (1, 0, 0)
    // gives a = π/2 and (−1, 0, 0) gives −π/2.
    if (n.x < 0) a = -a;
    // l is the normal's length within the xz plane, seen along the heading a. For (0, 0.6, 0.8), a
    // = 0, l = 0.8 and b = −acos(0.8), about −0.64.
    const float l = std::sin(a) * n.x + std::cos(a) * n.z;
    float b = std::acos(l / std::sqrt(l * l + n.y * n.y));
    if (n.y > 0) b = -b;
    yawPitchRows(m, a, b);
    m.t = n * plane.distance;
    return m;
}

Quat quaternionFromAxisAngle(Vec3 axis, float angle) {
    const Vec3 a = normalise(axis) * std::sin(angle * 0.5f);
    return {a.x, a.y, a.z, std::cos(angle * 0.5f)};
}

// In the convention of quaternionToRows the product turns by q1 first and by q2 second.
// Normalising each time keeps rounding errors from building up over repeated products.
void quaternionMultiply(Quat& q1, Quat q2) {
    const Quat a = q1;
    const Quat product = {a.w * q2.x + a.x * q2.w + a.y * q2.z - a.z * q2.y,
                          a.w * q2.y - a.x * q2.z + a.y * q2.w + a.z * q2.x,
                          a.w * q2.z + a.x * q2.y - a.y * q2.x + a.z * q2.w,
                          a.w * q2.w - a.x * q2.x - a.y * q2.y - a.z * q2.z};
    q1 = quaternionNormalised(product);
}

Quat quaternionScaled(Quat q, float f) { return {q.x * f, q.y * f, q.z * f, q.w * f}; }

Quat quaternionNormalised(Quat q) {
    const float sum = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (sum == 0.0f) return q;
    return quaternionScaled(q, 1.0f / std::sqrt(sum));
}

Quat slerp(Quat p, Quat q, float s) {
    float cosTheta = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    // q and −q are the same rotation; flipping q when the cosine is negative selects the shorter
    // arc.
    if (cosTheta < 0) {
        q = quaternionScaled(q, -1.0f);
        cosTheta = -cosTheta;
    }
    float wp, wq;
    // The limit corresponds to θ of about 0.0014 radians. A cosine rounded slightly above 1 also
    // takes the linear branch, which keeps it away from acos, where it would give NaN.
    if (1.0f - cosTheta > kSlerpLinearLimit) {
        const float theta = std::acos(cosTheta);
        const float sinTheta = std::sin(theta);
        wp = std::sin((1.0f - s) * theta) / sinTheta;
        wq = std::sin(s * theta) / sinTheta;
    } else {
        wp = 1.0f - s;
        wq = s;
    }
    return {wp * p.x + wq * q.x, wp * p.y + wq * q.y, wp * p.z + wq * q.z, wp * p.w + wq * q.w};
}

Plane planeFromNormalAndPoint(Vec3 normal, Vec3 point) {
    const Vec3 n = normalise(normal);
    // The distance uses the normalised n: normal (0, 2, 0) and point (5, 3, 0) give distance 3,
    // not 6.
    return {n, dot(n, point)};
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            out.m[i][j] = sum;
        }
    return out;
}

Matrix4 identityMatrix4() {
    Matrix4 m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1;
    return m;
}
