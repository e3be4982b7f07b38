#pragma once

#include <cstddef>

// Whether this system can cap the process's memory so that a larger allocation fails (Linux: an
// address-space limit; a Windows process has none that a test can set and wine would enforce).
bool canLimitAddressSpace();
// Caps the calling process's address space at `bytes` (for a death test's child).
void limitAddressSpace(size_t bytes);
