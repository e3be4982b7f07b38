#pragma once

#include "tools/mediagen/kit/media_set.h"

namespace mediagen {

// One recipe per part of the show; each adds its files to the set under the show's paths.

// "Datas\2d\BruitPeloche.jpg" (tileable film grain) and "Datas\2d\GPic1.jpg" (edge strips).
void addOverlays(MediaSet& set);

// The opening scene's files under "Datas\meshes\nebuleuse\".
void addNebuleuse(MediaSet& set);

// The launcher's 28 files under "Datas\Front\" (skin, mask, action map, highlights, captions).
void addLauncher(MediaSet& set);

} // namespace mediagen
