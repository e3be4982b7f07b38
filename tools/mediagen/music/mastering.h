#pragma once

#include "tools/mediagen/music/bus.h"

namespace mediagen {

// dry + wet + a room reverb of wet; then DC removal, a soft limiter that lifts the peak to just
// under full scale, and a short fade at the very end.
Bus master(const Bus& dry, const Bus& wet);

} // namespace mediagen
