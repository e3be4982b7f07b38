#pragma once

#include "sound/orvalis.h"

// The player's limits, shared with its clients and tests.
constexpr int kFrameSearchPositions = 250; // positions tried for the first frame header
constexpr int kFrameSearchMinBytes = 100;  // the search stops at this many bytes left
constexpr int kRiffWrapperSize = 60;       // a RIFF/WAVE wrapper skipped before the MPEG data
constexpr int kFrequencyLimitHz = 24000;
