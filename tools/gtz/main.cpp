// gtz: packs a directory tree into a GTZ container, lists one, or unpacks one.
//   gtz pack DIR OUT       every directory under DIR becomes a top-level directory of OUT
//   gtz list FILE          the tree with sizes, packed sizes and methods
//   gtz extract FILE DIR   writes every file of FILE under DIR
#include "data/gtz_archive.h"
#include "tools/gtz/gtz_writer.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Tells a wrong command line from a failed operation, which exits with 1.
constexpr int kUsageStatus = 2;

int usage() {
    std::fprintf(stderr, "usage: gtz pack DIR OUT | gtz list FILE | gtz extract FILE DIR\n");
    return kUsageStatus;
}

// Fills `archive` with the container's tree. On failure it prints the reason itself and returns
// false, so callers only choose the exit status.
bool openContainer(const char* path, GtzArchive& archive) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "gtz: cannot open %s\n", path);
        return false;
    }
    bool ok = true;
    // StreamError is caught here so that the file is still closed and the message can name the
    // container.
    try {
        ByteSource source(file);
        archive.readTree(source);
    } catch (const StreamError& error) {
        std::fprintf(stderr, "gtz: %s is not a valid container (%s)\n", path, error.what());
        ok = false;
    }
    std::fclose(file);
    return ok;
}

// The path grows with each level: a directory B inside A is listed as A\B\, after A's own files.
void listDirectory(const GtzDirectory& directory, const std::string& prefix) {
    const std::string path = prefix + directory.name + "\\";
    std::printf("%s\n", path.c_str());
    for (const auto& entry : directory.files) {
        std::printf("  %10u %10u %-7s %s%s\n", entry->size, entry->packedSize,
                    entry->stored() ? "stored" : "zlib", path.c_str(), entry->name.c_str());
    }
    for (const auto& child : directory.subdirectories)
        listDirectory(*child, path);
}

// A name from a container becomes one path component on disk, never more.
bool safeComponent(const std::string& name) {
    // The explicit length 3 keeps the NUL in the set of refused characters; built from a plain C
    // string, the set would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Carries on after a failure, so one bad entry does not cost the others. A refused directory name
// skips its whole subtree. The result is false if anything below failed.
bool extractDirectory(GtzDirectory& directory, const fs::path& parent) {
    if (!safeComponent(directory.name)) {
        std::fprintf(stderr, "gtz: refusing directory name \"%s\"\n", directory.name.c_str());
        return false;
    }
    const fs::path path = parent / directory.name;
    // A directory that already exists is no error; one that cannot be made throws, which ends the
    // run in main().
    fs::create_directories(path);
    bool ok = true;
    for (auto& entry : directory.files) {
        // The name is tested first, so an entry with a refused name is not unpacked at all.
        if (!safeComponent(entry->name) || !unpackEntry(*entry)) {
            std::fprintf(stderr, "gtz: cannot unpack \"%s\" in %s\n", entry->name.c_str(),
                         path.string().c_str());
            ok = false;
            continue;
        }
        std::ofstream out(path / entry->name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(entry->output.data()),
                  static_cast<std::streamsize>(entry->output.size()));
        // A failed open leaves the stream in a failed state, so this test covers it too.
        if (!out) {
            std::fprintf(stderr, "gtz: cannot write %s\n", (path / entry->name).string().c_str());
            ok = false;
        }
    }
    // The call stands left of `&&` so that it still runs when `ok` is already false; swapped, the
    // first failure would skip the remaining siblings.
    for (auto& child : directory.subdirectories)
        ok = extractDirectory(*child, path) && ok;
    return ok;
}

// argc counts the program's name, so two operands make 4. An unknown command or a wrong number of
// operands falls through to usage().
int run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "pack" && argc == 4) {
        // Packing reports failure by throwing, so reaching the return means success.
        gtz::packDirectory(argv[2], argv[3]);
        return 0;
    }
    GtzArchive archive;
    if (command == "list" && argc == 3) {
        if (!openContainer(argv[2], archive)) return 1;
        for (const auto& directory : archive.topLevel())
            listDirectory(*directory, "");
        return 0;
    }
    if (command == "extract" && argc == 4) {
        if (!openContainer(argv[2], archive)) return 1;
        bool ok = true;
        for (auto& directory : archive.topLevel())
            ok = extractDirectory(*directory, argv[3]) && ok;
        return ok ? 0 : 1;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    // Turns whatever packing or the filesystem calls throw into a message and status 1.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gtz: %s\n", error.what());
        return 1;
    }
}
