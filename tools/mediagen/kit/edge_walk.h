#pragma once

#include "tools/u3d/u3d_writer.h"

namespace mediagen {

// Renumbers an object's vertices so that vertices joined by flagged edges follow each other:
// from the first vertex not yet taken, each walk goes on along the flagged edge that turns
// least, until it reaches only vertices already taken; vertices on no flagged edge come last.
// On extruded letters the walks run round the outlines, so effects that step through the
// vertex list (sparks threading a title) travel along the letters' contours. Faces and their
// corners are unchanged; only the corners' vertex indices follow the new order.
void orderVerticesAlongEdges(u3d::U3dObject& object);

} // namespace mediagen
