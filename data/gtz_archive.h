#pragma once

#include "data/byte_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Method byte of a file stored raw; any other value means one zlib stream.
constexpr uint8_t kGtzMethodStored = 1;
// Method byte the packer writes for compressed files.
constexpr uint8_t kGtzMethodDeflate = 2;

// One file of a GTZ container. `data` holds the file as the container stores it: the raw
// bytes for a stored file, one zlib stream for a compressed one. Retrieval refills `output`,
// the only buffer ever handed out, so callers never see or change the stored bytes.
struct GtzEntry {
    uint8_t method = 0;
    uint32_t size = 0;       // unpacked size
    uint32_t packedSize = 0; // bytes in `data`
    std::vector<uint8_t> data;
    std::vector<uint8_t> output;
    uint32_t dataOffset = 0;
    std::string sourcePath; // where the packer found the file; informational only
    uint32_t time = 0;      // seconds since 1970-01-01 UTC
    std::string name;

    bool stored() const { return method == kGtzMethodStored; }
};

// Lists are kept in stream order; every lookup searches them from the back, so the item
// read last wins, as in a list that inserts at its head.
struct GtzDirectory {
    std::string name;
    GtzDirectory* parent = nullptr;
    std::vector<std::unique_ptr<GtzDirectory>> subdirectories;
    std::vector<std::unique_ptr<GtzEntry>> files;
};

class GtzArchive {
  public:
    // Reads a whole container from `source`. Throws StreamError when the stream ends before
    // the tree is complete or a count, length or size cannot be honoured by the bytes that
    // remain; the archive is then left partly filled and must not be used.
    void readTree(ByteSource& source);

    // The bytes of the file at `path` (owned by its entry, valid until the same file is
    // asked for again or the archive is destroyed), or null. A damaged compressed file ends
    // the process with the "GTZ Packing Error" box.
    const std::vector<uint8_t>* findFile(std::string_view path);

    // The lookup step of findFile: the entry at `path`, or null. Updates the current
    // directory exactly as findFile does.
    GtzEntry* findEntry(std::string_view path);

    const std::vector<std::unique_ptr<GtzDirectory>>& topLevel() const { return topLevel_; }
    const GtzDirectory* currentDirectory() const { return current_; }

  private:
    GtzDirectory* resolveDirectory(std::string_view directoryPath) const;

    std::vector<std::unique_ptr<GtzDirectory>> topLevel_;
    GtzDirectory* current_ = nullptr;
};

// Inflates (or copies) the entry into its output buffer and returns it; on a zlib error, or
// a stream that does not give exactly `size` bytes, shows the "GTZ Packing Error" box and
// ends the process with a failure status.
const std::vector<uint8_t>& entryBytes(GtzEntry& entry);

// entryBytes without the fatal ending: false when the entry does not unpack.
bool unpackEntry(GtzEntry& entry);
