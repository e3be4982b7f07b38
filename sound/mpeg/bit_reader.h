#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mpeg {

// Bytes every buffer read through a BitReader must hold beyond its last data byte: a peek
// loads eight bytes at the read position.
constexpr size_t kBitReaderPadding = 8;

// Big-endian bit reader over a buffer padded by kBitReaderPadding. The position is never
// moved past `limit` (in bits), so hostile lengths keep every read inside the buffer and its
// padding.
class BitReader {
  public:
    BitReader() = default;
    BitReader(const uint8_t* data, size_t limitBits, size_t startBit = 0)
        : data_(data), limit_(limitBits), pos_(startBit < limitBits ? startBit : limitBits) {}

    // The next 64 bits, MSB first, without consuming them (the first 57 at least are read from
    // the buffer, the rest are zeros).
    uint64_t peek64() const {
        uint64_t v;
        std::memcpy(&v, data_ + (pos_ >> 3), sizeof v);
        return __builtin_bswap64(v) << (pos_ & 7);
    }
    // The next 32 bits, MSB first, without consuming them.
    uint32_t peek32() const { return uint32_t(peek64() >> 32); }
    void skip(unsigned n) {
        pos_ += n;
        pos_ = pos_ < limit_ ? pos_ : limit_;
    }
    // n bits (0..32) as an unsigned number; getBits(0) is 0.
    uint32_t getBits(unsigned n) {
        if (n == 0) return 0;
        const uint32_t v = peek32() >> (32 - n);
        skip(n);
        return v;
    }
    uint32_t getBit() { return getBits(1); }

    size_t position() const { return pos_; }
    size_t limit() const { return limit_; }
    // Positions the reader (clamped to the limit).
    void seek(size_t bit) { pos_ = bit < limit_ ? bit : limit_; }

  private:
    const uint8_t* data_ = nullptr;
    size_t limit_ = 0;
    size_t pos_ = 0;
};

// A reader's next bits held in a register, for the tight decoding loops: ensure(n) makes at
// least n bits (up to kBitCacheBits) available, bits() gives them MSB first and consume(n) takes
// n of them, so that a value decodes without waiting for a load. store() hands the position back.
constexpr unsigned kBitCacheBits = 57;
class BitCache {
  public:
    explicit BitCache(const BitReader& r) : reader_(r) { load(); }
    void ensure(unsigned n) {
        if (available_ < n) load();
    }
    uint64_t bits() const { return bits_; }
    void consume(unsigned n) {
        bits_ <<= n;
        available_ -= n;
        reader_.skip(n);
    }
    // The next n (1..32) bits as an unsigned number.
    uint32_t take(unsigned n) {
        const uint32_t v = uint32_t(bits_ >> (64 - n));
        consume(n);
        return v;
    }
    size_t position() const { return reader_.position(); }
    void store(BitReader& r) const { r = reader_; }

  private:
    void load() {
        bits_ = reader_.peek64();
        available_ = 64 - unsigned(reader_.position() & 7);
    }
    BitReader reader_;
    uint64_t bits_ = 0;
    unsigned available_ = 0;
};

} // namespace mpeg
