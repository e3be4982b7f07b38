/*
 * Collects generated files under archive paths and turns them into a container or into loose files
 * on disk. add() refuses a path that find() already knows, comparing part by part; packContainer()
 * compares directory names the same way while it builds a tree for gtz::writeContainer().
 * dumpFiles() needs no tree and writes the stored paths below a root. The order of adding settles
 * the order of the directories and the spelling each one gets.
 */
#include "tools/mediagen/kit/media_set.h"

#include "tools/gtz/gtz_writer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace mediagen {

namespace {

// 2002-10-14 00:00:00 UTC: every file in our containers carries this time.
constexpr uint32_t kFileTime = 1034553600u;
constexpr const char* kSourceRoot = "C:\\zumaro\\";

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is added even when empty, so a path ending in a separator has an empty file
    // name and the result holds at least one part.
    parts.push_back(part);
    return parts;
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Finds or creates a directory. The reference holds until `list` grows; packContainer() may keep
// it while descending, because it then adds to the directory's own subdirectories and not to
// `list`.
gtz::PackDirectory& child(std::vector<gtz::PackDirectory>& list, const std::string& name) {
    for (gtz::PackDirectory& d : list)
        if (sameName(d.name, name)) return d;
    list.push_back(gtz::PackDirectory{name, {}, {}});
    return list.back();
}

} // namespace

void MediaSet::add(const std::string& path, Bytes bytes) {
    if (find(path)) throw std::runtime_error("file generated twice: " + path);
    files_.push_back({path, std::move(bytes)});
}

void MediaSet::addText(const std::string& path, const std::string& text) {
    add(path, Bytes(text.begin(), text.end()));
}

// The pointer refers into files_, so a later add() can invalidate it.
const MediaFile* MediaSet::find(const std::string& path) const {
    std::vector<std::string> wanted = splitPath(path);
    for (const MediaFile& f : files_) {
        std::vector<std::string> parts = splitPath(f.path);
        if (parts.size() == wanted.size() &&
            std::equal(parts.begin(), parts.end(), wanted.begin(), sameName))
            return &f;
    }
    return nullptr;
}

Bytes packContainer(const MediaSet& set) {
    std::vector<gtz::PackDirectory> top;
    for (const MediaFile& f : set.files()) {
        std::vector<std::string> parts = splitPath(f.path);
        if (parts.size() < 2) throw std::runtime_error("file outside a directory: " + f.path);
        std::vector<gtz::PackDirectory>* level = &top;
        gtz::PackDirectory* dir = nullptr;
        // Stops before the last part, the file name. With at least two parts the loop runs once or
        // more, so `dir` is set when the file is stored.
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            if (parts[i].empty()) throw std::runtime_error("empty directory name in " + f.path);
            dir = &child(*level, parts[i]);
            level = &dir->subdirectories;
        }
        dir->files.push_back({parts.back(), kSourceRoot + f.path, kFileTime, f.bytes});
    }
    return gtz::writeContainer(top);
}

void dumpFiles(const MediaSet& set, const std::string& root) {
    for (const MediaFile& f : set.files()) {
        std::string relative = f.path;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        std::filesystem::path out = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(out.parent_path());
        // Binary mode keeps bytes equal to a line feed from being translated, and the temporary
        // stream closes at the end of the statement.
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
    }
}

} // namespace mediagen
