#pragma once

#include "tools/mediagen/kit/mesh.h"

#include <vector>

namespace mediagen {

// A point of a tube's spine and the tube's radius there.
struct SpinePoint {
    Vec3 at;
    float radius;
};

// A round tube swept along a polyline spine (limbs, bent pipes): a ring of `segments` points
// around every spine point, turned to follow the spine without twisting, joined by quads whose
// outline edges are flagged. A radius of 0 at an end closes the tube to a point there. u runs
// around (0 → 1), v along the spine (0 at its first point).
void sweptTube(MeshBuilder& mesh, const std::vector<SpinePoint>& spine, int segments);

} // namespace mediagen
