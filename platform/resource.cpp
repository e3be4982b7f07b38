/*
 * Finds built-in data by type and id: registered entries are searched first, then the system's own
 * resources are asked.
 */
#include "platform/resource.h"

#include "platform/native_resource.h"

#include <cctype>
#include <string>
#include <vector>

namespace platform {

namespace {

struct Entry {
    std::string type;
    int id;
    ResourceBytes bytes;
};

// Built on first use, so registrations from other units' start-up code always find it.
std::vector<Entry>& table() {
    static std::vector<Entry> entries;
    return entries;
}

bool sameType(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together: "GTZ" matches "gtz", not "GTZ2".
    return i == a.size() && b[i] == '\0';
}

} // namespace

bool registerResource(const char* type, int id, const unsigned char* data, size_t size) {
    // The type name is copied, but the bytes are only pointed to.
    table().push_back({type, id, {data, size}});
    return true;
}

ResourceBytes findResource(const char* type, int id) {
    // With a type and id registered twice, the earlier entry wins.
    for (const Entry& e : table())
        if (e.id == id && sameType(e.type, type)) return e.bytes;
    return nativeResource(type, id);
}

} // namespace platform
