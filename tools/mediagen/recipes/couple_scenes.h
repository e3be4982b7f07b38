#pragma once

#include "tools/mediagen/kit/media_set.h"

namespace mediagen {

// Couple's two views of one moment with their material files and the pictures those open:
// "Couple03.u3d", the couple under a street lamp in the rain box, and "Cpl_fnt.u3d", the
// couple at dusk inside the petal volume.
void addCoupleScenes(MediaSet& set);

} // namespace mediagen
