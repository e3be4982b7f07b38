/*
 * Reads a directory tree into memory and serialises it as one GTZ container. packDirectory() joins
 * the two halves: scanTree() builds the records with every file's contents, and writeContainer()
 * runs a Writer over them depth first, compressing each file as its record is reached. The
 * container grows in a single buffer from its first byte, so the buffer's size is also the offset
 * of whatever comes next.
 */
#include "tools/gtz/gtz_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace gtz {
namespace {

constexpr uint8_t kMethodStored = 1;
constexpr uint8_t kMethodDeflate = 2;
constexpr uint8_t kLongLength = 0xFF;
constexpr size_t kLongLimit = 65534; // 0xFFFE announces a wide string, 0xFFFF a u32 length
constexpr uint16_t kHugeLength = 0xFFFF;
constexpr uint64_t kMaxField = std::numeric_limits<uint32_t>::max();

// Append-only output buffer. Numbers go out low byte first, whatever the host's byte order.
class Writer {
  public:
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    // Takes 64 bits so that a size or offset too large for the field throws here instead of being
    // cut to its low 32 bits.
    void u32(uint64_t v) {
        if (v > kMaxField) throw std::runtime_error("container larger than 4 GiB");
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<uint8_t>(v >> shift));
    }
    void bytes(const uint8_t* data, size_t size) { out_.insert(out_.end(), data, data + size); }

    // The length prefix has three forms. 5 characters give 05; 300 give FF 2C 01; 70000 give FF FF
    // FF 70 11 01 00. A length of exactly 255 already takes the second form, since the byte FF is
    // the marker.
    void string(const std::string& text) {
        const size_t length = text.size();
        if (length < kLongLength) {
            u8(static_cast<uint8_t>(length));
        } else if (length < kLongLimit) {
            u8(kLongLength);
            u16(static_cast<uint16_t>(length));
        } else {
            u8(kLongLength);
            u16(kHugeLength);
            u32(length);
        }
        bytes(reinterpret_cast<const uint8_t*>(text.data()), length);
    }

    void file(const PackFile& file) {
        // compressBound() is zlib's worst case, so the buffer cannot be too small. packedSize goes
        // in as the capacity and comes back as the bytes used.
        std::vector<uint8_t> packed(compressBound(file.bytes.size()));
        uLongf packedSize = packed.size();
        if (compress2(packed.data(), &packedSize, file.bytes.data(), file.bytes.size(),
                      Z_BEST_COMPRESSION) != Z_OK) {
            throw std::runtime_error("zlib failed on " + file.sourcePath);
        }
        // A tie is stored raw. So is an empty file, because even an empty zlib stream has a header
        // and a checksum.
        const bool store = packedSize >= file.bytes.size();
        u8(store ? kMethodStored : kMethodDeflate);
        string(file.name);
        string(file.sourcePath);
        u32(file.time);
        // A stored record carries one size, a compressed one two: packed, then original. The
        // method byte written first tells which layout follows.
        if (store) {
            u32(file.bytes.size());
        } else {
            u32(packedSize);
            u32(file.bytes.size());
        }
        // The data follows its offset field directly, so the offset is the position after it.
        u32(out_.size() + sizeof(uint32_t));
        if (store) {
            bytes(file.bytes.data(), file.bytes.size());
        } else {
            bytes(packed.data(), packedSize);
        }
    }

    // Both counts come before the name, and all file records, data included, come before the first
    // subdirectory. Subdirectories nest by recursion in the same layout.
    void directory(const PackDirectory& directory) {
        u32(directory.files.size());
        u32(directory.subdirectories.size());
        string(directory.name);
        for (const PackFile& f : directory.files)
            file(f);
        for (const PackDirectory& d : directory.subdirectories)
            this->directory(d);
    }

    // Moves the buffer out, so this is the last call on a Writer.
    std::vector<uint8_t> take() { return std::move(out_); }

  private:
    std::vector<uint8_t> out_;
};

std::vector<uint8_t> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<uint8_t> bytes(fs::file_size(path));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a read error, and a file that shrank after its size was asked for.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

uint32_t modificationTime(const fs::path& path) {
    struct stat info {};
    // A failed stat or a time before 1970 is recorded as 0 and does not stop the packing.
    if (::stat(path.string().c_str(), &info) != 0 || info.st_mtime < 0) return 0;
    return static_cast<uint32_t>(std::min<int64_t>(info.st_mtime, kMaxField));
}

std::vector<fs::path> sortedChildren(const fs::path& directory) {
    std::vector<fs::path> children;
    for (const auto& item : fs::directory_iterator(directory))
        children.push_back(item.path());
    // The order in which a directory is iterated is unspecified, so it has to be fixed here.
    std::sort(children.begin(), children.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return children;
}

PackDirectory scanDirectory(const fs::path& path) {
    PackDirectory directory;
    directory.name = path.filename().string();
    for (const fs::path& child : sortedChildren(path)) {
        // Both tests follow symbolic links: a link is packed as what it points to, and a dangling
        // one reaches the throw.
        if (fs::is_directory(child)) {
            directory.subdirectories.push_back(scanDirectory(child));
        } else if (fs::is_regular_file(child)) {
            directory.files.push_back(PackFile{child.filename().string(), child.string(),
                                               modificationTime(child), readWholeFile(child)});
        } else {
            throw std::runtime_error("neither file nor directory: " + child.string());
        }
    }
    return directory;
}

} // namespace

std::vector<uint8_t> writeContainer(const std::vector<PackDirectory>& topLevel) {
    Writer writer;
    writer.u32(topLevel.size());
    for (const PackDirectory& directory : topLevel)
        writer.directory(directory);
    return writer.take();
}

std::vector<PackDirectory> scanTree(const std::string& root) {
    if (!fs::is_directory(root)) throw std::runtime_error("not a directory: " + root);
    std::vector<PackDirectory> topLevel;
    for (const fs::path& child : sortedChildren(root)) {
        // The container begins with a count of directories and has no place for files beside them.
        if (!fs::is_directory(child)) {
            throw std::runtime_error("the top level holds directories only: " + child.string());
        }
        topLevel.push_back(scanDirectory(child));
    }
    return topLevel;
}

void packDirectory(const std::string& root, const std::string& outputPath) {
    // The container is complete before the output is opened, so a failed scan leaves an existing
    // output file untouched.
    const std::vector<uint8_t> container = writeContainer(scanTree(root));
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(container.data()),
              static_cast<std::streamsize>(container.size()));
    // Closing flushes the last bytes before the state is tested, so a late write error shows. The
    // same test catches a failed open.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + outputPath);
}

} // namespace gtz
