#pragma once

#include "tools/mediagen/kit/picture.h"

namespace mediagen {

// The program's icon, `size` pixels square: a star over a violet nebula, as the show opens.
Picture drawIcon(int size);

} // namespace mediagen
