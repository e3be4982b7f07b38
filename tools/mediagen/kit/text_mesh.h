#pragma once

#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/triangulate.h"

#include <string>
#include <vector>

namespace mediagen {

// The glyph outlines of one line of text, curves flattened, in units where the font's em is
// `size` high; x runs right from the pen start, y up from the baseline.
std::vector<Contour> textOutlines(const Font& font, const std::string& text, float size);

// Solid letters: the text's outlines as a front cap, a back cap and walls, `depth` thick,
// centred on `centre`. The front faces +z and reads correctly from a camera on the +z side
// looking towards −z: the engine's camera basis shows world −x on the right of the screen,
// so the letters are laid out along −x. Only outline edges are flagged (walls' rims and the
// caps' contours), vertices are welded between caps and walls.
void extrudeText(MeshBuilder& mesh, const Font& font, const std::string& text, float size,
                 float depth, const Vec3& centre);

} // namespace mediagen
