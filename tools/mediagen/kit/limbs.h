#pragma once

#include "tools/mediagen/kit/mesh.h"

namespace mediagen {

// A closed, rounded tube from `from` to `to` (an arm, a leg, a stick): its radius runs from
// `radiusFrom` to `radiusTo` and each end is capped with a half sphere of that end's radius.
void tube(MeshBuilder& mesh, const Vec3& from, const Vec3& to, float radiusFrom, float radiusTo,
          int segments);

} // namespace mediagen
