#pragma once

// A material's blend mode, changed after the renderer has seen the material: the renderer
// files it again under the state bucket of its new mode.

#include <cstdint>

struct Material;

void changeBlendMode(Material& material, int32_t mode);
