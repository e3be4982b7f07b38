#pragma once

#include "tools/mediagen/kit/media_set.h"

namespace mediagen {

// The credits of scene Plans: the heading, the role and name captions with their masks under
// "Datas\meshes\Plans\", and the six portraits with their shared mask under
// "Datas\meshes\Cache1\".
void addPlansCredits(MediaSet& set);

} // namespace mediagen
