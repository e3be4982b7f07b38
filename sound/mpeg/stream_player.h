#pragma once

#include "sound/orvalis.h"

// The highest frequency the player decodes.
constexpr int kFrequencyLimitHz = 24000;
