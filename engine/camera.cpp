/*
 * Animates a camera and derives from its fields the matrices and clip planes that projection and
 * culling read. update moves the fields only; prepareView must follow before the matrices and
 * planes match them. Depth here is the forward distance times the tangent of half the field of
 * view, so a point on the left or right screen edge has a sideways offset equal to its depth.
 */
#include "engine/camera.h"

#include "engine/engine.h"

#include <cmath>

namespace {
constexpr float kHalfDegreeInRadians = 0.008726646f;
constexpr float kAspect = 1.3333334f; // fixed 4/3, whatever the screen
constexpr float kDepthFactor = 2.000061f;
constexpr float kSinQuarterPi = 0.70710677f;
constexpr float kSidePlaneMargin = 0.0001f;
constexpr float kNearPlaneMargin = 2.0f;
constexpr float kScreenYScale = 0.75f;
constexpr int kBoxCorners = 8;

Vec3 rowOf(const Matrix4& m, int i) { return {m.m[i][0], m.m[i][1], m.m[i][2]}; }

Matrix4 rotation4(const Vec3 rows[3]) {
    Matrix4 m = identityMatrix4();
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = rows[i].x;
        m.m[i][1] = rows[i].y;
        m.m[i][2] = rows[i].z;
    }
    return m;
}

// Takes the full angle in degrees: 75 becomes 37.5 degrees, or 0.6545 radians, with a tangent of
// about 0.767.
float halfFovTangent(float fov) { return std::tan(fov * kHalfDegreeInRadians); }

// Without a track the field keeps its value, so a camera can mix animated and fixed fields.
void advanceInto(VectorTrack* track, float delta, float& out) {
    if (!track) return;
    track->advance(delta);
    track->evaluate(&out);
}

void advanceInto(VectorTrack* track, float delta, Vec3& out) {
    if (!track) return;
    track->advance(delta);
    out = track->evaluateVec3();
}
} // namespace

Camera::Camera() : viewport(viewportForScreen(screenWidth, screenHeight)) { prepareView(); }

void Camera::update(float deltaFrames) {
    advanceInto(fovTrack.get(), deltaFrames, fov);
    advanceInto(rollTrack.get(), deltaFrames, roll);
    advanceInto(targetTrack.get(), deltaFrames, target);
    advanceInto(eyeTrack.get(), deltaFrames, eye);
    // Called last, so the callback sees this frame's track values and can override them.
    if (cameraCallback) cameraCallback(*this, deltaFrames, 0);
}

void Camera::reset() {
    for (VectorTrack* track : {fovTrack.get(), rollTrack.get(), targetTrack.get(), eyeTrack.get()})
        if (track) track->reset();
}

void Camera::prepareView() {
    const float t = halfFovTangent(fov);
    projection = Matrix4{};
    projection.m[0][0] = 1;
    projection.m[1][1] = kAspect;
    projection.m[2][2] = t;
    projection.m[2][3] = kDepthFactor * t;
    projection.m[3][2] = t;

    direction = normalise(target - eye);
    const Vec3 d = direction;
    // The yaw that turns the direction's horizontal part onto +z; acos gives no sign, so d.x
    // supplies it.
    float a = std::acos(d.z / std::sqrt(d.x * d.x + d.z * d.z));
    if (d.x < 0) a = -a;
    const Vec3 yawRows[3] = {
        {std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}};
    // After the yaw, q is the horizontal length, and the pitch below brings the remaining height
    // onto +z as well.
    const float q = std::sin(a) * d.x + std::cos(a) * d.z;
    float b = std::acos(q / std::sqrt(q * q + d.y * d.y));
    if (d.y > 0) b = -b;
    const Vec3 pitchRows[3] = {
        {1, 0, 0}, {0, std::cos(b), std::sin(b)}, {0, -std::sin(b), std::cos(b)}};
    Matrix rollMatrix = identityMatrix();
    // The roll turns about the view direction itself, so it leaves that direction where yaw and
    // pitch expect it.
    quaternionToRows(rollMatrix, quaternionFromAxisAngle(d, -roll));

    viewRotation =
        multiply(multiply(rotation4(pitchRows), rotation4(yawRows)), rotation4(rollMatrix.row));
    viewProjection = multiply(projection, viewRotation);

    const Vec3 r0 = rowOf(viewProjection, 0), r1 = rowOf(viewProjection, 1);
    const Vec3 r3 = rowOf(viewProjection, 3);
    // Each normal points into the view: r0 + r3 is positive where the sideways offset exceeds
    // minus the depth, which is right of the left edge.
    const Vec3 normals[kPlaneCount] = {kSinQuarterPi * (r0 + r3), kSinQuarterPi * (r3 - r0),
                                       kSinQuarterPi * (r3 - r1), kSinQuarterPi * (r1 + r3), r3};
    for (int i = 0; i < kPlaneCount; ++i) {
        const float margin = i == kPlaneNear ? kNearPlaneMargin : kSidePlaneMargin;
        // The near margin of 2 lies just above kNearDepth (1.99), so a point cut onto the near
        // plane still counts as in front.
        clipPlanes[i] = {normals[i], dot(normals[i], eye) + margin};
    }
}

uint32_t Camera::isBoxVisible(const Vec3 corners[8], const Matrix& worldMatrix,
                              uint32_t planeMask) const {
    // Plane order left, right, top, bottom, near and the mask bit of each.
    static constexpr uint32_t kPlaneBits[kPlaneCount] = {2, 1, 4, 8, 16};
    uint32_t result = 0;
    for (int i = 0; i < kPlaneCount; ++i) {
        if (!(planeMask & kPlaneBits[i])) continue;
        // The plane is moved into object space once, which spares transforming all eight corners
        // to world space.
        const Vec3 n = vectorToObjectSpace(worldMatrix, clipPlanes[i].normal);
        const float distance = clipPlanes[i].distance - dot(clipPlanes[i].normal, worldMatrix.t);
        int outside = 0;
        for (int c = 0; c < kBoxCorners; ++c)
            if (dot(n, corners[c]) - distance < 0) ++outside;
        // One plane with every corner outside settles it; a box that misses the view without that
        // is still reported as visible.
        if (outside == kBoxCorners) return kBoxInvisible;
        if (outside) result |= kPlaneBits[i];
    }
    return result;
}

// Undoes projectToScreen: x = 1 at depth 10 gives an offset of 10 to the right, and 10 / 10
// projects back to the right edge. The rotation dates from the last prepareView but fov is read
// now, so both must belong together.
Vec3 Camera::screenToWorld(float x, float y, float depth) const {
    const float k = 2.0f * depth;
    const Vec3 right = rowOf(viewRotation, 0), up = rowOf(viewRotation, 1);
    const Vec3 forward = rowOf(viewRotation, 2);
    return eye + ((x - 0.5f) * k) * right + (-(y - 0.5f) * k * kScreenYScale) * up +
           (depth / halfFovTangent(fov)) * forward;
}
