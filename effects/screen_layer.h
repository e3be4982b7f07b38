#pragma once

// Layers over the whole viewport: one colour (or a picture) in one blend mode, as the scenes'
// flashes, dips to black and fades use them. A layer starts shown unless said otherwise; a
// scene fades its opacity and hides it once the fade is over (drawThenHide).

#include "engine/math3d.h"

#include <cstdint>

class Layer2D;

// The layer made to cover the viewport, its material in `blendMode` (registered again).
void coverScreen(Layer2D& layer, int32_t blendMode);
// A new layer of `colour` over the whole viewport (the caller owns it).
Layer2D* newScreenLayer(Rgba colour, int32_t blendMode);
// Black, alpha-blended and hidden: the flash that opens a return to a scene, or a fade to
// black.
Layer2D* newBlackLayer();
// Shows the layer and clears it over `seconds`.
void startFlash(Layer2D& layer, float seconds);
