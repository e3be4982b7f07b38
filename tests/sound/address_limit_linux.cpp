/*
 * Sets soft and hard address-space limits together, for the whole process.
 */
#include "tests/sound/address_limit.h"

#include <sys/resource.h>

bool canLimitAddressSpace() { return true; }

void limitAddressSpace(size_t bytes) {
    const rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}
