#pragma once

namespace platform {

// Keeps freed memory in the process instead of giving it back to the system at once.
void keepFreedHeapMemory();

} // namespace platform
