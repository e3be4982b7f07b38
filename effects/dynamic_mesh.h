#pragma once

// A mesh that an effect makes in code and rewrites every frame, added to a scene so the
// scene's own drawing draws it. Its faces are quads, one corner per vertex; it is unlit (the
// effect writes the colours) and takes no part in segment tests. Its box is given once and
// never recomputed, so it must hold every place the effect can put a vertex. Its faces have no
// normals, so only two-sided materials show them.

#include "engine/math3d.h"

#include <cstdint>

class Scene;
struct Face;
struct Material;
struct SceneObject;

constexpr uint32_t kQuadCornerCount = 4;

// A new top-level object of `scene` (which owns it) with room for the vertices and quads.
SceneObject* addDynamicMesh(Scene& scene, const char* name, uint32_t vertexCount,
                            uint32_t quadCount, Vec3 boxMin, Vec3 boxMax);

// Quad `face` on the vertices (and their corners) listed in drawing order.
void setQuad(SceneObject& mesh, uint32_t face, const uint32_t (&vertices)[kQuadCornerCount],
             Material* material);

// The colour a flat-shaded quad is drawn with (material colour × this), also written into
// its vertices so a Gouraud material would show the same.
void setQuadColour(SceneObject& mesh, uint32_t face, Rgba colour);
