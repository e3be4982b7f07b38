// A preloaded probe for llvmpipe's fence race (LD_PRELOAD=libfence_probe.so).
//
// llvmpipe's rasterizer threads signal a batch's fence under its mutex: count up, wake the
// waiters, unlock. The drawing thread, starting a new batch, looks at older fences' counts
// without the lock and frees a fence whose count is full, possibly between the last thread's
// count and its unlock: the unlock then writes into freed memory. That window lasts a few
// instructions; the probe widens it and watches it:
// - the rasterizer threads (named "llvmpipe-N") sleep in pthread_cond_broadcast, which they
//   call between counting and unlocking, for FENCE_PROBE_WIDEN_NS (default 20 us);
// - freed blocks of a fence's size are held back (never reused while held), with the stack
//   that freed them;
// - a broadcast on a condition variable inside a held block is the race: the probe prints the
//   freeing stack and ends the process with status 86 before the late unlock can do harm.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

extern void __libc_free(void* block);

enum {
    kHeldBlocks = 1024,     // the race concerns a fence freed moments ago
    kFenceBlockBytes = 120, // what malloc_usable_size gives for llvmpipe's 112-byte fence
    kStackDepth = 32,
    kRaceStatus = 86,
    kThreadNameBytes = 16,
};

static const long kDefaultWidenNs = 20000;

static void* held[kHeldBlocks];
static void* heldStacks[kHeldBlocks][kStackDepth];
static int heldDepths[kHeldBlocks];
static unsigned nextSlot;
static unsigned heldCount;
static pthread_mutex_t heldLock = PTHREAD_MUTEX_INITIALIZER;
static __thread int insideFree;

void free(void* block) {
    if (!block) return;
    // backtrace() may free on its first call: that inner free goes straight through
    if (insideFree || malloc_usable_size(block) != kFenceBlockBytes) {
        __libc_free(block);
        return;
    }
    void* stack[kStackDepth];
    insideFree = 1;
    const int depth = backtrace(stack, kStackDepth);
    insideFree = 0;

    pthread_mutex_lock(&heldLock);
    void* released = heldCount == kHeldBlocks ? held[nextSlot] : NULL;
    if (heldCount < kHeldBlocks) ++heldCount;
    held[nextSlot] = block;
    memcpy(heldStacks[nextSlot], stack, sizeof stack);
    heldDepths[nextSlot] = depth;
    nextSlot = (nextSlot + 1) % kHeldBlocks;
    pthread_mutex_unlock(&heldLock);
    if (released) __libc_free(released);
}

// The held block containing `address`, or -1.
static int heldSlotOf(const void* address) {
    const char* at = address;
    int slot = -1;
    pthread_mutex_lock(&heldLock);
    for (unsigned i = 0; i < heldCount && slot < 0; ++i) {
        const char* start = held[i];
        if (at >= start && at < start + kFenceBlockBytes) slot = (int)i;
    }
    pthread_mutex_unlock(&heldLock);
    return slot;
}

static int isRasterizerThread(void) {
    static __thread int known = -1;
    if (known < 0) {
        char name[kThreadNameBytes + 1] = {0};
        prctl(PR_GET_NAME, name);
        known = strncmp(name, "llvmpipe-", strlen("llvmpipe-")) == 0;
    }
    return known;
}

static long widenNs(void) {
    const char* text = getenv("FENCE_PROBE_WIDEN_NS");
    return text ? atol(text) : kDefaultWidenNs;
}

static void reportRace(int slot) {
    static const char heading[] =
        "fence race: a rasterizer thread is signalling a fence that was freed by\n";
    if (write(STDERR_FILENO, heading, sizeof heading - 1) < 0) _exit(kRaceStatus);
    backtrace_symbols_fd(heldStacks[slot], heldDepths[slot], STDERR_FILENO);
    _exit(kRaceStatus);
}

int pthread_cond_broadcast(pthread_cond_t* condition) {
    static int (*next)(pthread_cond_t*);
    if (!next) next = (int (*)(pthread_cond_t*))dlsym(RTLD_NEXT, "pthread_cond_broadcast");
    if (isRasterizerThread()) {
        const long ns = widenNs();
        const struct timespec pause = {ns / 1000000000L, ns % 1000000000L};
        nanosleep(&pause, NULL);
        const int slot = heldSlotOf(condition);
        if (slot >= 0) reportRace(slot);
    }
    return next(condition);
}
