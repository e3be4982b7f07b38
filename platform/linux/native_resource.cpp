#include "platform/native_resource.h"

namespace platform {

// An ELF program has no resource section: the launcher's bytes come registered.
ResourceBytes nativeResource(const char*, int) { return {}; }

} // namespace platform
