#pragma once

#include "tools/mediagen/kit/image_files.h"

#include <string>
#include <vector>

namespace mediagen {

// One generated file under its archive path, written exactly as the show asks for it
// ("Datas\meshes\nebuleuse\sc1.u3d": backslashes, the show's own case).
struct MediaFile {
    std::string path;
    Bytes bytes;
};

// The files one container will hold, in the order the recipes add them.
class MediaSet {
  public:
    void add(const std::string& path, Bytes bytes);
    void addText(const std::string& path, const std::string& text);
    const std::vector<MediaFile>& files() const { return files_; }
    // The file under `path` (compared without case, either separator), or nullptr.
    const MediaFile* find(const std::string& path) const;

  private:
    std::vector<MediaFile> files_;
};

// The container bytes: directories grouped without regard to case (the first spelling
// names the directory, as one directory must hold "Meshes" and "meshes" alike), each file
// zlib-compressed where that makes it smaller, with a fixed time stamp so every build gives
// the same bytes. Throws std::runtime_error for a path without a directory or a repeated path.
Bytes packContainer(const MediaSet& set);

// Writes every file under `root` with the path's separators turned into '/', for looking at.
void dumpFiles(const MediaSet& set, const std::string& root);

} // namespace mediagen
