#pragma once

#include "sound/orvalis.h"

// Reads a block already in memory; the block stays owned by the caller.
extern const InputDriver orvlMemoryInput;
