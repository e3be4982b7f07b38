#pragma once

#include "tools/mediagen/kit/mesh.h"

namespace mediagen {

// The couple of scene Couple, stylised: a man in a long coat and a hat holding an umbrella over
// both of them, a woman in a red dress leaning on him, her arm round his back. They stand side
// by side facing +z, feet on the ground at `feet`, about 280 × `scale` high (the umbrella's tip
// a little over 360 × `scale`). Three objects, "Lui", "Elle" and "Parapluie", whose material
// names the scene's material file must define: "Manteau", "Pantalon", "Chapeau",
// "Chaussures", "Peau", "Robe", "Cheveux", "Parapluie", "Manche".
void addCoupleFigures(u3d::U3dFile& file, float scale, const Vec3& feet);

} // namespace mediagen
