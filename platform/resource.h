#pragma once

#include <cstddef>

namespace platform {

// Data built into the executable, found by a type name and a numeric id (the launcher's
// picture container is type "GTZ", id 131).
struct ResourceBytes {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

// Makes `data` findable; called by the generated unit that carries the bytes, at start-up.
// The bytes must live as long as the program. Returns true (a value to initialise with).
bool registerResource(const char* type, int id, const unsigned char* data, size_t size);

// The resource's bytes, registered or in the executable's own resources (a Windows program's),
// or {nullptr, 0} when the executable carries none of that type and id.
// Type names compare without regard to case, as on the system the launcher comes from.
ResourceBytes findResource(const char* type, int id);

} // namespace platform
