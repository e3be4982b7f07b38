// The program keeps the memory it frees: a block freed and taken again costs no new pages (the
// GL driver frees and takes its vertex storage at every draw).

#include "platform/linux/heap_policy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZUMARO_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZUMARO_OWN_ALLOCATOR 1
#endif

constexpr size_t kBlockBytes = 4 << 20;

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The pages touched anew while one block is taken, written and freed.
long newPagesForOneBlock() {
    const long before = minorFaults();
    auto* block = static_cast<volatile char*>(std::malloc(kBlockBytes));
    const size_t pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    for (size_t at = 0; at < kBlockBytes; at += pageBytes)
        block[at] = 1; // volatile: written however soon the block is freed
    std::free(const_cast<char*>(block));
    return minorFaults() - before;
}

TEST(HeapPolicyTest, AFreedBlockIsTakenAgainWithoutNewPages) {
#if defined(ZUMARO_OWN_ALLOCATOR)
    GTEST_SKIP() << "a sanitizer's allocator keeps its own policy";
#endif
    platform::keepFreedHeapMemory();
    newPagesForOneBlock();
    const long pages = static_cast<long>(kBlockBytes) / sysconf(_SC_PAGESIZE);
    EXPECT_LT(newPagesForOneBlock(), pages / 16);
}

} // namespace
