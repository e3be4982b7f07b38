/*
 * Serves sequential reads from memory or a file through one position and one size fixed at
 * construction. Exact reads check the remaining count first and throw, while readSome shortens the
 * request instead.
 */
#include "data/byte_source.h"

#include <cstring>

namespace {
// The file readers' buffer: large reads go straight through, small fields are batched.
constexpr size_t kFileBufferSize = 4096;
} // namespace

ByteSource::ByteSource(const uint8_t* data, size_t size) : memory_(data), size_(size) {}

ByteSource::ByteSource(std::FILE* file) : file_(file) {
    std::setvbuf(file, nullptr, _IOFBF, kFileBufferSize);
    const long start = std::ftell(file);
    // If the file cannot be measured, size_ stays 0 and the stream counts as empty.
    if (start >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end >= start) size_ = static_cast<uint64_t>(end - start);
        std::fseek(file, start, SEEK_SET);
    }
}

void ByteSource::require(uint64_t count) const {
    if (count > remaining()) throw StreamError("unexpected end of stream");
}

void ByteSource::read(void* destination, size_t count) {
    require(count);
    if (readSome(destination, count) != count) throw StreamError("read error");
}

size_t ByteSource::readSome(void* destination, size_t count) {
    if (count > remaining()) count = static_cast<size_t>(remaining());
    // Also stops an empty memory block with a null pointer from reaching fread without a file.
    if (count == 0) return 0;
    size_t got = count;
    if (memory_) {
        std::memcpy(destination, memory_ + position_, count);
    } else {
        got = std::fread(destination, 1, count, file_);
    }
    position_ += got;
    return got;
}

// The count is at most 4, the size of the buffer. Bytes 34 12 (hex) give 0x1234.
uint32_t ByteSource::readLittle(unsigned count) {
    uint8_t bytes[4];
    read(bytes, count);
    return littleEndian(bytes, count);
}
