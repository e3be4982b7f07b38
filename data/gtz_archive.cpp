#include "data/gtz_archive.h"

#include "data/ascii_case.h"
#include "platform/message_box.h"

#include <cstdlib>
#include <zlib.h>

namespace {

// A file that does not unpack is a failure of the run, so the process ends with a failure
// status rather than 0.
constexpr int kPackingErrorStatus = 255;

// Splits at the last backslash, or the last slash when there is none.
size_t lastSeparator(std::string_view path) {
    const size_t backslash = path.rfind('\\');
    return backslash != std::string_view::npos ? backslash : path.rfind('/');
}

// Splits at the first backslash, or the first slash when there is none.
size_t firstSeparator(std::string_view path) {
    const size_t backslash = path.find('\\');
    return backslash != std::string_view::npos ? backslash : path.find('/');
}

// The directory read last among `list` whose name matches `name`; an empty component
// matches nothing.
GtzDirectory* findDirectory(const std::vector<std::unique_ptr<GtzDirectory>>& list,
                            std::string_view name) {
    if (name.empty()) return nullptr;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (equalsIgnoringCase((*it)->name, name)) return it->get();
    }
    return nullptr;
}

} // namespace

GtzDirectory* GtzArchive::resolveDirectory(std::string_view directoryPath) const {
    const std::vector<std::unique_ptr<GtzDirectory>>* level = &topLevel_;
    std::string_view rest = directoryPath;
    GtzDirectory* directory = nullptr;
    do {
        const size_t split = firstSeparator(rest);
        const std::string_view component = rest.substr(0, split);
        rest = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
        directory = findDirectory(*level, component);
        if (!directory) return nullptr;
        level = &directory->subdirectories;
    } while (!rest.empty());
    return directory;
}

GtzEntry* GtzArchive::findEntry(std::string_view path) {
    const size_t split = lastSeparator(path);
    if (split == std::string_view::npos) return nullptr;
    const std::string_view directoryPath = path.substr(0, split);
    const std::string_view fileName = path.substr(split + 1);
    // An empty directory part looks in the directory the previous lookup resolved.
    if (!directoryPath.empty()) current_ = resolveDirectory(directoryPath);
    if (!current_) return nullptr;
    const auto& files = current_->files;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (equalsIgnoringCase((*it)->name, fileName)) return it->get();
    }
    return nullptr;
}

const std::vector<uint8_t>* GtzArchive::findFile(std::string_view path) {
    GtzEntry* entry = findEntry(path);
    return entry ? &entryBytes(*entry) : nullptr;
}

bool unpackEntry(GtzEntry& entry) {
    if (entry.stored()) {
        // Reusing the same buffer keeps its address from one retrieval to the next.
        entry.output.assign(entry.data.begin(), entry.data.end());
        return true;
    }
    entry.output.resize(entry.size);
    uLongf unpacked = entry.size; // zlib's length type is wider than the record's field
    const int status =
        uncompress(entry.output.data(), &unpacked, entry.data.data(), entry.data.size());
    // zlib reports success for a stream that ends early, so the length is checked too.
    return status == Z_OK && unpacked == entry.size;
}

const std::vector<uint8_t>& entryBytes(GtzEntry& entry) {
    if (!unpackEntry(entry)) {
        platform::messageBox("GTZ Packing Error",
                             "une Erreur est intervenue lors de la decompression tonton");
        std::exit(kPackingErrorStatus);
    }
    return entry.output;
}
