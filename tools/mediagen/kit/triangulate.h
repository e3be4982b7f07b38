#pragma once

#include <array>
#include <vector>

namespace mediagen {

using Point2 = std::array<float, 2>;
using Contour = std::vector<Point2>; // closed; the last point does not repeat the first

// Signed area: positive for counter-clockwise contours (x right, y up).
float signedArea(const Contour& c);

// Triangles covering `outer` minus `holes`, as index triples into the points `outer`
// followed by each hole's points in order. `outer` must be counter-clockwise and the holes
// clockwise, simple and inside it. Triangles come out counter-clockwise. Holes are joined to
// the outline by bridges, then ears are clipped.
std::vector<std::array<int, 3>> triangulate(const Contour& outer,
                                            const std::vector<Contour>& holes);

} // namespace mediagen
