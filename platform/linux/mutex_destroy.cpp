// Every pthread_mutex_destroy of the process comes here first (the programs export this
// definition, see platform/CMakeLists.txt): a mutex that another thread still holds is waited
// for, then destroyed.
//
// Why: Mesa's llvmpipe (22.3 and later) rasterizes on worker threads, and each worker signals
// a finished batch's fence by locking the fence's mutex, counting, waking the waiters and
// unlocking. The drawing thread decides that a batch is done by looking at the count without
// the lock, and then destroys and frees the fence, possibly while the last worker is between
// its count and its unlock: the unlock then writes a zero into freed memory, and the
// allocator fails much later (a segmentation fault mid-show). The fence's destroy begins with
// its mutex's: waiting here for the worker to let go closes that window, whatever sent the
// batch and however the driver is asked for it. A mutex no one holds is destroyed at once,
// after one uncontended try (no system call: the driver destroys several every frame).
// tests/stress shows the race and this cure.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace {

using Destroy = int (*)(pthread_mutex_t*);

Destroy libraryDestroy() {
    static const Destroy destroy =
        reinterpret_cast<Destroy>(dlsym(RTLD_NEXT, "pthread_mutex_destroy"));
    return destroy;
}

bool heldByThisThread(const pthread_mutex_t* mutex) { return mutex->__data.__owner == gettid(); }

} // namespace

extern "C" int pthread_mutex_destroy(pthread_mutex_t* mutex) {
    // Held by another thread: wait for it to let go. Held by this one: the caller's error,
    // which the library reports (waiting for oneself would never end).
    if (pthread_mutex_trylock(mutex) == 0 ||
        (!heldByThisThread(mutex) && pthread_mutex_lock(mutex) == 0))
        pthread_mutex_unlock(mutex);
    return libraryDestroy()(mutex);
}
