// Reads a container from the input, then looks up and unpacks every file it holds, by the
// path the tree gives and by paths cut from the input itself.
#include "data/gtz_archive.h"

#include <string>

namespace {

void visit(GtzArchive& archive, const GtzDirectory& directory, const std::string& prefix) {
    const std::string path = prefix + directory.name + "\\";
    for (const auto& entry : directory.files) {
        if (GtzEntry* found = archive.findEntry(path + entry->name)) unpackEntry(*found);
    }
    for (const auto& child : directory.subdirectories)
        visit(archive, *child, path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GtzArchive archive;
    ByteSource source(data, size);
    try {
        archive.readTree(source);
    } catch (const StreamError&) {
    }
    for (const auto& directory : archive.topLevel())
        visit(archive, *directory, "");
    // The input read as a list of paths, one per line.
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (GtzEntry* found = archive.findEntry(text.substr(start, end - start))) {
            unpackEntry(*found);
        }
        start = end + 1;
    }
    return 0;
}
