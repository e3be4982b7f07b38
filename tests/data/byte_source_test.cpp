#include "data/byte_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

const std::vector<uint8_t> kFields = {0x81, 0x02, 0x83, 0x04, 0x05, 0x86, 0x87, 0xFF};

// The same fields from memory and from a file: little-endian values, and a field the stream
// cannot complete throws and consumes nothing.
void readFields(ByteSource& stream) {
    EXPECT_EQ(stream.u8(), 0x81u);
    EXPECT_EQ(stream.u16(), 0x8302u);
    EXPECT_EQ(stream.u32(), 0x87860504u);
    EXPECT_THROW(stream.u32(), StreamError);
    EXPECT_THROW(stream.u16(), StreamError);
    EXPECT_EQ(stream.position(), 7u);
    EXPECT_EQ(stream.u8(), 0xFFu);
    EXPECT_THROW(stream.u8(), StreamError);
    EXPECT_EQ(stream.remaining(), 0u);
}

TEST(ByteSource, FieldsReadAlikeFromMemoryAndFromAFile) {
    ByteSource memory(kFields.data(), kFields.size());
    readFields(memory);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(kFields.data(), 1, kFields.size(), file), kFields.size());
    std::rewind(file);
    ByteSource disk(file);
    readFields(disk);
    std::fclose(file);
}

} // namespace
