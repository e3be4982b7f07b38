#pragma once

// Clipping of faces against the camera's planes (world space, so texture coordinates are
// interpolated before projection and do not swim), of screen quads against the viewport
// rectangle, and of lines.

#include "engine/math3d.h"
#include "engine/mesh.h"
#include "engine/viewport.h"

class RecordPools;
struct Camera;
struct ProjectionView;

// The face clipped to the camera's planes: the face itself when nothing was cut, a copy
// from the pools (new corners and vertices projected) when something was, none when
// fewer than 3 corners are left.
Face* clipFace(RecordPools& pools, Face& face, const Camera& camera, const ProjectionView& view);
// The face cut by the near plane only, the new vertices projected (or the face itself, or
// none).
Face* clipFaceToNearPlane(RecordPools& pools, Face& face, const Camera& camera,
                          const ProjectionView& view);
// The same walk in screen space against the viewport's edges, for the flags present.
Face* clipQuadToViewport(RecordPools& pools, Face& face, const Viewport& viewport);

// One end of a line ready to draw: screen position, the z sent to GL, colour.
struct LinePoint {
    float x, y, z;
    Rgba colour;
};

// Moves the ends onto the left, right, top and bottom edges in that order; false when both
// ends lie beyond the same edge.
bool clipLine2D(LinePoint& a, LinePoint& b, const Viewport& viewport);
// Cuts the world segment at the near plane, projects the ends and clips them to the
// viewport; false when nothing is left.
bool clipLine3D(Vec3 a, Vec3 b, Rgba colourA, Rgba colourB, const Camera& camera,
                const ProjectionView& view, LinePoint& outA, LinePoint& outB);
