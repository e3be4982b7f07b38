#pragma once

// Where a world point falls on screen as a camera sees it, for effects that draw sprites
// over a 3D scene.

#include "engine/math3d.h"

struct Camera;

// x, y in screen fractions from the top-left; the point's depth along the camera's forward
// row (the projection depth of the scene's vertices) and its inverse, the scale of a size.
struct ScreenPoint {
    float x, y, depth, inverseDepth;
};

// False when the point is behind or too close to the camera.
bool projectToScreen(const Camera& camera, Vec3 point, ScreenPoint& out);
