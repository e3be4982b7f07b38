/*
 * Finds a file on a case-sensitive disk from a path written with backslashes and any letter case.
 * The path is first tried as written, then walked component by component, listing a directory only
 * where the exact name is absent. Opening goes through the same search.
 */
#include "data/disk_path.h"

#include "data/ascii_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The entry of `directory` named `name` without regard to case, or "" when none is.
std::string matchIgnoringCase(const fs::path& directory, const std::string& name) {
    std::string best;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        // Directory order is unspecified, so the smallest name is kept: of "A.raw" and "a.raw" the
        // first wins, as 'A' is 65 and 'a' is 97.
        if (equalsIgnoringCase(candidate, name) && (best.empty() || candidate < best)) {
            best = candidate;
        }
    }
    return best;
}

} // namespace

std::string diskPath(const std::string& path) {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::error_code error;
    if (slashed.empty() || fs::exists(slashed, error)) return slashed;

    const bool absolute = slashed.front() == '/';
    fs::path resolved = absolute ? fs::path("/") : fs::path();
    size_t start = absolute ? 1 : 0;
    // For "Data/x.raw" (10 characters) start goes 0, 5, 11 and the loop ends. With a trailing
    // slash start equals the size once, giving an empty last component that keeps the slash.
    while (start <= slashed.size()) {
        size_t end = slashed.find('/', start);
        if (end == std::string::npos) end = slashed.size();
        const std::string component = slashed.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == "." || component == "..") {
            resolved /= component;
            continue;
        }
        // An empty path cannot be listed, so "." stands in for the search without entering the
        // result.
        const fs::path directory = resolved.empty() ? fs::path(".") : resolved;
        if (fs::exists(directory / component, error)) {
            resolved /= component;
            continue;
        }
        const std::string match = matchIgnoringCase(directory, component);
        if (match.empty()) return slashed;
        resolved /= match;
    }
    return resolved.string();
}

std::FILE* openDiskFile(const std::string& path) {
    const std::string found = diskPath(path);
    std::error_code error;
    if (!fs::is_regular_file(found, error)) return nullptr;
    return std::fopen(found.c_str(), "rb");
}
