#include "data/ascii_case.h"
#include "data/gtz_archive.h"
#include "data/gtz_string.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Deflate cannot expand data more than 1032 times (a 258-byte match in two bits), so a
// larger unpacked size is a damaged record, refused before anything is allocated for it.
constexpr uint64_t kMaxInflateRatio = 1032;
// Windows paths hold at most 260 characters, so no real tree nests this deep; the limit
// keeps a hostile container from exhausting the stack.
constexpr int kMaxDepth = 256;

// The names already given to the directories of one parent, and the suffix to try next
// for each base name (names are never removed, so earlier suffixes stay taken).
class DirectoryNames {
  public:
    explicit DirectoryNames(bool ignoreCase) : ignoreCase_(ignoreCase) {}

    // Returns `name`, or `name` followed by the first decimal suffix 0, 1, 2 ... that is
    // not taken yet, and records it as taken.
    std::string makeUnique(const std::string& name) {
        std::string unique = name;
        if (taken_.count(key(name))) {
            uint64_t& suffix = nextSuffix_[key(name)];
            do {
                unique = name + std::to_string(suffix++);
            } while (taken_.count(key(unique)));
        }
        taken_.insert(key(unique));
        return unique;
    }

  private:
    std::string key(const std::string& name) const {
        return ignoreCase_ ? asciiLowerCopy(name) : name;
    }

    bool ignoreCase_;
    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, uint64_t> nextSuffix_;
};

std::unique_ptr<GtzEntry> readFile(ByteSource& source) {
    auto entry = std::make_unique<GtzEntry>();
    entry->method = source.u8();
    entry->name = readGtzString(source);
    entry->sourcePath = readGtzString(source);
    entry->time = source.u32();
    if (entry->stored()) {
        entry->size = source.u32();
        entry->packedSize = entry->size;
    } else {
        entry->packedSize = source.u32();
        entry->size = source.u32();
        if (entry->size > entry->packedSize * kMaxInflateRatio) {
            throw StreamError("unpacked size beyond what the packed data can hold");
        }
    }
    entry->dataOffset = source.u32();
    source.require(entry->packedSize);
    entry->data.resize(entry->packedSize);
    source.read(entry->data.data(), entry->packedSize);
    return entry;
}

void readDirectory(ByteSource& source, GtzDirectory& directory, int depth) {
    if (depth > kMaxDepth) throw StreamError("directories nested too deep");
    const uint32_t fileCount = source.u32();
    const uint32_t subdirectoryCount = source.u32();
    directory.name = readGtzString(source);
    for (uint32_t i = 0; i < fileCount; ++i)
        directory.files.push_back(readFile(source));
    DirectoryNames names(true);
    for (uint32_t i = 0; i < subdirectoryCount; ++i) {
        auto child = std::make_unique<GtzDirectory>();
        readDirectory(source, *child, depth + 1);
        child->name = names.makeUnique(child->name);
        child->parent = &directory;
        directory.subdirectories.push_back(std::move(child));
    }
}

} // namespace

void GtzArchive::readTree(ByteSource& source) {
    const uint32_t count = source.u32();
    DirectoryNames names(false);
    for (uint32_t i = 0; i < count; ++i) {
        auto directory = std::make_unique<GtzDirectory>();
        readDirectory(source, *directory, 0);
        directory->name = names.makeUnique(directory->name);
        topLevel_.push_back(std::move(directory));
    }
}
