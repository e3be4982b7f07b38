#pragma once

// Vectors, quaternions and the engine's 12-float matrices. A matrix is three rotation
// rows r0, r1, r2 and a translation t: a point p maps to (r0·p + t.x, r1·p + t.y, r2·p + t.z).
// Quaternions are (x, y, z, w). Everything is single precision.

#include <cstdint>

// π and a whole turn in single precision, for every angle of the program and of its media
// generator.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

struct Vec3 {
    float x, y, z;
};

struct Quat {
    float x, y, z, w;
};

struct Rgb {
    float r, g, b;
};

struct Rgba {
    float r, g, b, a;
};

struct Matrix {
    Vec3 row[3];
    Vec3 t;
};

// Row-major 4 × 4 matrix (the camera's view and projection).
struct Matrix4 {
    float m[4][4];
};

// Normal and distance: a point p is inside when normal · p − distance ≥ 0.
struct Plane {
    Vec3 normal;
    float distance;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float length(Vec3 v);
// v / |v|; a zero vector stays zero.
Vec3 normalise(Vec3 v);

// --- matrices ---------------------------------------------------------------------------
Matrix identityMatrix();
// Replaces rotation row `index` (0 … 2); other indices do nothing.
void setMatrixRow(Matrix& m, int index, float x, float y, float z);
// Multiplies the 9 rotation entries; the translation is unchanged.
void scaleRotation(Matrix& m, float factor);
inline Vec3 rotateVector(const Matrix& m, Vec3 v) {
    return {dot(m.row[0], v), dot(m.row[1], v), dot(m.row[2], v)};
}
inline Vec3 transformPoint(const Matrix& m, Vec3 p) { return rotateVector(m, p) + m.t; }
// transpose(rotation) × v
inline Vec3 vectorToObjectSpace(const Matrix& m, Vec3 v) {
    return m.row[0] * v.x + m.row[1] * v.y + m.row[2] * v.z;
}
// transpose(rotation) × (p − t)
inline Vec3 pointToObjectSpace(const Matrix& m, Vec3 p) { return vectorToObjectSpace(m, p - m.t); }
// `m` becomes `parent` applied after `m`: rotation = P.rot × M.rot, t = P.rot × M.t + P.t.
void composeMatrix(Matrix& m, const Matrix& parent);
// The same as a value: parent applied after local.
Matrix composedMatrix(const Matrix& local, const Matrix& parent);
// Swaps the rotation's off-diagonal entries.
void transposeRotation(Matrix& m);
// Rotation rows of a unit quaternion; the translation is left as it is.
void quaternionToRows(Matrix& m, Quat q);
// Rotation from a plane (normal, distance), translation = normal × distance.
Matrix matrixFromPlane(const Plane& plane);

// --- quaternions ------------------------------------------------------------------------
// (axis × sin(angle/2), cos(angle/2)) with the axis normalised (a zero axis stays zero).
Quat quaternionFromAxisAngle(Vec3 axis, float angle);
// q1 becomes the Hamilton product q1 q2, normalised.
void quaternionMultiply(Quat& q1, Quat q2);
Quat quaternionScaled(Quat q, float factor);
// Each component × 1/√(x² + y² + z² + w²); a zero quaternion stays zero.
Quat quaternionNormalised(Quat q);
// Spherical interpolation along the shorter arc, not renormalised; s may leave 0 … 1.
Quat slerp(Quat p, Quat q, float s);

// Plane with the normal normalised and distance = normal · point.
Plane planeFromNormalAndPoint(Vec3 normal, Vec3 point);

// --- 4 × 4 ------------------------------------------------------------------------------
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
Matrix4 identityMatrix4();
