#pragma once

#include "data/background_unpack.h"
#include "data/byte_source.h"
#include "data/gtz_archive.h"

#include <memory>
#include <string>
#include <vector>

// Why the last open failed: no readable file of that name (absent, a directory, not
// readable), or a file that is not a whole container.
enum class ArchiveFault { None, Missing, Damaged };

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
    // Starts unpacking the file at `path` on a second thread; the next fileBytes of that
    // file waits for it and hands its bytes over without unpacking them again. Nothing when
    // the archive lacks the file. Like fileBytes, it sets the directory of the next lookup.
    void unpackAhead(const std::string& path);

    ArchiveFault fault() const { return fault_; }
    // What is wrong with a damaged container, e.g. "empty file" or "unexpected end of stream
    // at byte 5110 of 5120".
    const std::string& damage() const { return damage_; }

  private:
    int read(ByteSource& stream);
    int fail(ArchiveFault fault, std::string damage = "");

    std::unique_ptr<GtzArchive> archive_;
    BackgroundUnpack ahead_; // after archive_: finished before the archive goes
    ArchiveFault fault_ = ArchiveFault::None;
    std::string damage_;
};

// The manager every loader asks, or null while none exists.
ArchiveManager* archiveManager();
// Replaces (and destroys) the current manager; null leaves none.
void setArchiveManager(std::unique_ptr<ArchiveManager> manager);

// Put in front of every name the four file loaders are given (plain concatenation, so it
// ends with a backslash when not empty). Set by whoever loads next.
extern std::string basePath;
