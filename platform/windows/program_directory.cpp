#include "platform/data_files.h"

#include "platform/windows/text.h"

#include <windows.h>

#include <vector>

namespace platform {

std::string programDirectory() {
    // Long paths: the buffer grows until the whole name fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "./";
        if (length < path.size()) break;
        path.resize(path.size() * 2);
    }
    std::string name = utf8Text(path.data());
    return name.substr(0, name.find_last_of("\\/") + 1);
}

} // namespace platform
