/*
 * Finds a resource of the running program's own module by type name and number and gives its bytes
 * in place; any failed step gives an empty result.
 */
#include "platform/native_resource.h"

#include "platform/windows/text.h"

#include <windows.h>

namespace platform {

ResourceBytes nativeResource(const char* type, int id) {
    // Resource type names compare without regard to case.
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), wideText(type).c_str());
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    // LockResource takes no lock that needs undoing, and the pointer holds as long as the module
    // stays loaded.
    return {static_cast<const unsigned char*>(bytes), SizeofResource(nullptr, found)};
}

} // namespace platform
