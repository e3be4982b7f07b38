/*
 * Starts an engine whose OpenGL calls go to a null table and whose fatal reports become
 * FatalReport exceptions, and writes each fuzz input over one file in a temporary folder made on
 * first use.
 */
#include "fuzz_engine.h"

#include "engine/engine.h"
#include "platform/errors.h"
#include "platform/gl_table.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 480;

[[noreturn]] void throwReport(const char* text) { throw FatalReport{text}; }

std::string g_folder;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

} // namespace

void startFuzzEngine() {
    startEngine(kScreenWidth, kScreenHeight);
    useGlTable(nullGlTable());
    setFatalHandler(throwReport);
}

const std::string& inputAsFile(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zumaro-fuzz-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        g_folder = pattern;
        // Registered once g_folder holds the path, since removeFolder deletes whatever it names;
        // at exit it runs before that string is destroyed.
        std::atexit(removeFolder);
        return g_folder + "/input";
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return path;
}
