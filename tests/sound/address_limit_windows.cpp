/*
 * Reports that no cap is available; asking for one does nothing.
 */
#include "tests/sound/address_limit.h"

bool canLimitAddressSpace() { return false; }

void limitAddressSpace(size_t) {}
