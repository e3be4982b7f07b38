#pragma once

#include "platform/resource.h"

namespace platform {

// Data the system itself finds in the executable (platform/<system>/native_resource.cpp): a
// Windows program's resource section; nothing where executables have none, and the generated
// unit registers its bytes instead.
ResourceBytes nativeResource(const char* type, int id);

} // namespace platform
