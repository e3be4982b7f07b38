#pragma once

#include "data/byte_source.h"
#include "data/gtz_archive.h"

#include <memory>
#include <string>
#include <vector>

// Owns the one opened GTZ container and answers paths with its files' bytes.
class ArchiveManager {
  public:
    // Reads the container file `fileName` (found as a Windows user would, see diskPath).
    // Returns 1, or 0 when the file cannot be opened or is truncated or damaged.
    int openArchive(const std::string& fileName);
    // Reads a container from an open stream (the launcher's built-in pictures); 1 or 0 as
    // openArchive.
    int openFromMemory(ByteSource& stream);
    // The bytes of the file at `path`, owned by the archive (valid until the same file is
    // asked for again or the manager is destroyed), or null when no archive is open or it
    // lacks the file.
    const std::vector<uint8_t>* fileBytes(const std::string& path);

  private:
    int read(ByteSource& stream);

    std::unique_ptr<GtzArchive> archive_;
};

// The manager every loader asks, or null while none exists.
ArchiveManager* archiveManager();
// Replaces (and destroys) the current manager; null leaves none.
void setArchiveManager(std::unique_ptr<ArchiveManager> manager);

// Put in front of every name the four file loaders are given (plain concatenation, so it
// ends with a backslash when not empty). Set by whoever loads next.
extern std::string basePath;
