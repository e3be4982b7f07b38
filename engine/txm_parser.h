#pragma once

// Reading a material file (.txm): keyword lines that fill the scene's materials and load
// the pictures they use.

#include "data/byte_source.h"

#include <cstdint>

class Scene;

// Reads lines from `source` until its end or an "EndTXM" line; then registers the last
// material with the Renderer and refreshes the lighting flags of every object. Pictures are
// opened with `textureFlags` (plus the pending "TileTex"/"MaskOpen" options). Throws
// StreamError when the stream fails, keeping what was parsed.
void readMaterials(Scene& scene, ByteSource& source, uint32_t textureFlags);
