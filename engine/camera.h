#pragma once

// A camera: eye, target, roll and horizontal field of view, optionally animated, with the
// view rotation, projection and clip planes built from them once per frame.

#include "engine/math3d.h"
#include "engine/tracks.h"
#include "engine/viewport.h"

#include <cstdint>
#include <memory>
#include <string>

struct Camera;
using CameraCallback = void (*)(Camera& camera, float deltaFrames, int unused);

// Result of isBoxVisible when all eight corners are outside one plane.
constexpr uint32_t kBoxInvisible = 32;
constexpr uint32_t kAllClipPlanes = 31;

enum ClipPlaneIndex { kPlaneLeft, kPlaneRight, kPlaneTop, kPlaneBottom, kPlaneNear, kPlaneCount };

// A point is in front of the camera when its depth exceeds this.
constexpr float kNearDepth = 1.99f;

struct Camera {
    Camera(); // "Default" with the defaults, viewport from the screen size, view prepared

    std::string name = "Default";
    Vec3 eye{0, 0, 100};
    Vec3 target{0, 0, 0};
    Vec3 direction{0, 0, -1}; // normalised target − eye
    float roll = 0;           // radians
    float fov = 75;           // horizontal, degrees
    Matrix4 viewRotation{};
    Matrix4 projection{};
    Matrix4 viewProjection{}; // projection × viewRotation: row 0 right, 1 up × 4/3, 3 forward × t
    Plane clipPlanes[kPlaneCount]{};
    Viewport viewport{};
    std::unique_ptr<VectorTrack> eyeTrack, targetTrack; // 3 components
    std::unique_ptr<VectorTrack> rollTrack, fovTrack;   // 1 component
    CameraCallback cameraCallback = nullptr;
    Camera* next = nullptr; // link in the owning scene's list

    // Field of view, roll, target, eye: advance then evaluate each track; then the callback.
    void update(float deltaFrames);
    // Every track back to its first key (the fields follow at the next update).
    void reset();
    // Projection, view rotation, view projection and clip planes from the current fields.
    void prepareView();
    // Planes selected by `planeMask` (bit 1 left, 0 right, 2 top, 3 bottom, 4 near) that some
    // of the 8 object-space corners are outside of, or kBoxInvisible.
    uint32_t isBoxVisible(const Vec3 corners[8], const Matrix& worldMatrix,
                          uint32_t planeMask) const;
    // x, y in 0 … 1 from the top-left; depth in projection units.
    Vec3 screenToWorld(float x, float y, float depth) const;

    // Rows of viewProjection used for projection.
    Vec3 rightRow() const { return row(0); }
    Vec3 upRow() const { return row(1); }
    Vec3 forwardRow() const { return row(3); }

  private:
    Vec3 row(int i) const {
        return {viewProjection.m[i][0], viewProjection.m[i][1], viewProjection.m[i][2]};
    }
};
