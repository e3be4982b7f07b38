#pragma once

#include "sound/orvalis.h"

// Reads a file from a byte position on; the path may use '\' as separator.
extern const InputDriver orvlFileInput;
