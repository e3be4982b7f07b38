#include "platform/data_files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {
// An installed program's data, seen from the folder of its program (bin/ beside share/).
constexpr const char* kInstalledData = "../share/zumaro";
} // namespace

std::string findDataFile(const std::string& name) {
    const fs::path program = programDirectory();
    for (const fs::path& folder : {program, program / kInstalledData}) {
        const fs::path candidate = (folder / name).lexically_normal();
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return name;
}

} // namespace platform
