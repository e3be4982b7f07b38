#pragma once

// Reading a scene file (.u3d) into a Scene: cameras, mesh objects with their hierarchy,
// lights and all their key lists.

#include "data/byte_source.h"

class Scene;

// Reads the whole file from `source` into `scene` (made current while it reads): 1 when the
// end chunk was reached and the morph tracks, camera and reset that follow it were done,
// 0 for a wrong version, an unknown chunk, a wrong end mark, a file that ends early, or an
// index that points outside its object's arrays (a corner's vertex, a face's corner, a morph
// key's shape). Records read before a failure stay in the scene.
int loadSceneFrom(Scene& scene, ByteSource& source);
