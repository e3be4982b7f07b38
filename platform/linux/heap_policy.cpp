#include "platform/linux/heap_policy.h"

#include <malloc.h> // after it, __GLIBC__ tells whether the C library is glibc

namespace platform {

namespace {

// The GL driver allocates and frees the storage of a draw's vertices at every draw call. With
// the C library's defaults, a free that leaves 128 KiB at the top of the heap hands it back to
// the system and the next draw's allocation takes it again as fresh pages the kernel has to
// clear, and blocks of 128 KiB and more are mapped and unmapped one by one: in a frame of many
// blended draws that cost the show's thread more than the draws themselves. The heap keeps up
// to this much free memory at its top, and only blocks this large get a mapping of their own.
constexpr int kKeptTopBytes = 256 << 20;
constexpr int kOwnMappingBytes = 32 << 20;

} // namespace

void keepFreedHeapMemory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

} // namespace platform
