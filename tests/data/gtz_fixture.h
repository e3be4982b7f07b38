/*
 * Supplies the container tests with short ways to describe a tree and read it back. `packFile` and
 * `packDirectory` nest by value into the input of the writer, `readContainer` parses the bytes
 * written, and `lookup` turns a retrieval into text.
 */
#pragma once

#include "data/gtz_archive.h"
#include "tools/gtz/gtz_writer.h"

#include <string>
#include <vector>

inline std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

inline gtz::PackFile packFile(const std::string& name, const std::string& contents) {
    return gtz::PackFile{name, "C:\\pack\\" + name, 1000000000u, bytesOf(contents)};
}

inline gtz::PackDirectory packDirectory(const std::string& name, std::vector<gtz::PackFile> files,
                                        std::vector<gtz::PackDirectory> subdirectories = {}) {
    return gtz::PackDirectory{name, std::move(files), std::move(subdirectories)};
}

// Reads `container` into `archive`; throws StreamError like the reader does.
inline void readContainer(const std::vector<uint8_t>& container, GtzArchive& archive) {
    // Callers pass temporaries, so the archive must not need `container` after this returns.
    ByteSource source(container.data(), container.size());
    archive.readTree(source);
}

// The file at `path` as text, or "<none>".
inline std::string lookup(GtzArchive& archive, const std::string& path) {
    const std::vector<uint8_t>* bytes = archive.findFile(path);
    // Only a null pointer counts as missing; an empty file gives an empty string.
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}
