#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

// Thrown when a read asks for more bytes than the stream still holds.
class StreamError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A sequential little-endian reader over either a memory block (not copied) or an open
// file. It always knows how many bytes remain, so callers can refuse a length read from
// the data before they allocate for it.
class ByteSource {
  public:
    ByteSource(const uint8_t* data, size_t size);
    // Reads from the file's current position to its end; the file stays open and owned
    // by the caller.
    explicit ByteSource(std::FILE* file);

    uint64_t remaining() const { return size_ - position_; }
    uint64_t position() const { return position_; }

    // Reads exactly `count` bytes or throws StreamError (consuming nothing).
    void read(void* destination, size_t count);
    // Reads up to `count` bytes; returns how many were read.
    size_t readSome(void* destination, size_t count);
    // Throws StreamError unless `count` bytes remain.
    void require(uint64_t count) const;

    uint8_t u8() { return static_cast<uint8_t>(little<1>()); }
    uint16_t u16() { return static_cast<uint16_t>(little<2>()); }
    uint32_t u32() { return little<4>(); }

  private:
    // The next `Bytes` bytes as a little-endian number: in place from memory (the loaders
    // read fields by the hundred thousand), through read from a file or at the end.
    template <unsigned Bytes> uint32_t little() {
        if (!memory_ || Bytes > remaining()) return readLittle(Bytes);
        const uint8_t* bytes = memory_ + position_;
        position_ += Bytes;
        return littleEndian(bytes, Bytes);
    }
    // A file's field, or one the stream cannot complete (throws, consuming nothing).
    uint32_t readLittle(unsigned count);
    static uint32_t littleEndian(const uint8_t* bytes, unsigned count) {
        uint32_t value = 0;
        for (unsigned k = 0; k < count; ++k)
            value |= static_cast<uint32_t>(bytes[k]) << (8 * k);
        return value;
    }

    const uint8_t* memory_ = nullptr;
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
};
