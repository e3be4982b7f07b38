/*
 * Encodes small pictures, decodes them intact or damaged, and checks the status and the pixels.
 * Damaged input has to end in a status, though which one is fixed only where the damage leaves no
 * doubt.
 */
#include "data/image_readers.h"
#include "tests/data/jpeg_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

JpegStatus decode(const std::vector<uint8_t>& jpeg, uint32_t flags = 0) {
    std::unique_ptr<Texture> texture;
    const JpegStatus status = decodeJpegTexture(jpeg.data(), jpeg.size(), flags, texture);
    // Each call also checks that a texture is produced exactly when the status is Ok.
    EXPECT_EQ(status == JpegStatus::Ok, texture != nullptr);
    return status;
}

// The offset of the height field of the first start-of-frame marker.
size_t frameSizeOffset(const std::vector<uint8_t>& jpeg) {
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        // The height follows the two marker bytes, a two-byte length and a one-byte precision: 2 +
        // 2 + 1 = 5. The width is two bytes further on.
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 5;
    }
    return 0;
}

TEST(JpegDecoder, DecodesColourCloseToTheSourceInBothLayouts) {
    const std::vector<uint8_t> samples = gradient(32, 16);
    const std::vector<uint8_t> jpeg = encodeJpeg(samples, 32, 16, 3);
    for (uint32_t flags : {0u, TextureFlags::Alpha}) {
        std::unique_ptr<Texture> texture;
        ASSERT_EQ(decodeJpegTexture(jpeg.data(), jpeg.size(), flags, texture), JpegStatus::Ok);
        const unsigned bpp = texture->bytesPerPixel();
        ASSERT_EQ(texture->pixels.size(), 32u * 16u * bpp);
        for (size_t k = 0; k < 32 * 16; ++k) {
            for (int c = 0; c < 3; ++c) {
                // JPEG loses detail, so each channel may differ by up to 8 from its source.
                ASSERT_NEAR(texture->pixels[k * bpp + c], samples[k * 3 + c], 8) << k;
            }
            if (bpp == 4) {
                ASSERT_EQ(texture->pixels[k * 4 + 3], 255);
            }
        }
    }
}

TEST(JpegDecoder, HostilePicturesGiveAStatusNeverACrash) {
    const std::vector<uint8_t> jpeg = encodeJpeg(gradient(24, 24), 24, 24, 3);
    EXPECT_EQ(decode({}), JpegStatus::Damaged);
    EXPECT_EQ(decode(encodeJpeg(gradient(8, 8, 1), 8, 8, 1)), JpegStatus::Greyscale);
    // Every cut of the file: a header cut short is refused, a cut in the picture data is
    // ended by a supplied end-of-image marker.
    for (size_t length = 0; length < jpeg.size(); ++length) {
        const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + length);
        const JpegStatus status = decode(cut);
        EXPECT_NE(status, JpegStatus::Greyscale) << length;
    }
    // Damaged entropy data.
    std::vector<uint8_t> noisy = jpeg;
    std::srand(5);
    // Spares the first third of the file and the closing two-byte marker.
    for (size_t i = jpeg.size() / 3; i < jpeg.size() - 2; ++i)
        noisy[i] = std::rand();
    // No particular status is expected, but the check inside `decode` still applies.
    decode(noisy);
    // Larger than 16384 pixels a side.
    const size_t offset = frameSizeOffset(jpeg);
    ASSERT_NE(offset, 0u);
    for (size_t field : {offset, offset + 2}) { // height, width
        std::vector<uint8_t> huge = jpeg;
        // Replaces only the high byte; the low byte stays 0x18, from the original 24.
        huge[field] = 0x40; // 0x4018 = 16408
        EXPECT_EQ(decode(huge), JpegStatus::Damaged);
    }
}

} // namespace
