#pragma once

#include "tools/mediagen/kit/mesh.h"

#include <functional>
#include <vector>

namespace mediagen {

// Soft, living shapes: lumpy cells and the fibres that join them.

// A point of a tube's spine and the tube's radius there.
struct TubePoint {
    Vec3 centre;
    float radius;
};

// Points along a Catmull-Rom curve through `controls` (at least 2), `steps` per span, the
// first and last controls included.
std::vector<Vec3> curveThrough(const std::vector<Vec3>& controls, int steps);

// A tube swept along `spine` with `sides` faces around, its rings kept from twisting (parallel
// transport). u runs around (0 → 1), v along the spine at `vPerUnit` per world unit, so a
// repeating texture keeps its scale on long and short tubes. Faces turn outwards; the ends are
// open: taper them to a point or bury them in something solid.
void tube(MeshBuilder& mesh, const std::vector<TubePoint>& spine, int sides, float vPerUnit);

// A closed lumpy sphere: the point in direction d lies at radius × shape(d) from the centre.
// Faces turn outwards, or inwards for a cavity seen from inside. u runs around × uRepeat, v from
// pole to pole × vRepeat.
void blob(MeshBuilder& mesh, const Vec3& centre, float radius, int rings, int segments,
          const std::function<float(const Vec3&)>& shape, bool inward, float uRepeat,
          float vRepeat);

} // namespace mediagen
