#pragma once

// Per-frame polygon copies (clipped faces, overbright and edge copies) built from the pools.
// A copy counts as one more user of every corner it references, and a new corner as one
// more user of its vertex; releasing the copy returns whatever nobody uses any more.

#include "engine/mesh.h"

#include <cstdint>

class RecordPools;

// A pool face with `cornerCount` empty corner slots, the material, lit colour and state of
// `like` plus the copy flag, and no edge flags.
Face* takeCopyFace(RecordPools& pools, const Face& like, uint32_t cornerCount);
// Puts `corner` into slot `index` of a copy.
void attachCorner(Face& copy, uint32_t index, Corner* corner);
// A new corner with the texture pairs of `corner` and a new vertex copied from its vertex.
Corner* takeCornerCopy(RecordPools& pools, const Corner& corner);
// A copy of `face` with its own corner and vertex copies.
Face* takeDeepCopy(RecordPools& pools, const Face& face);
// Returns the copy and every corner and vertex it was the last user of.
void releaseCopyFace(RecordPools& pools, Face* copy);
