/*
 * Exercises the picture side of the media generator: JPEG encoding, raw mask export, wrap-around
 * noise and text fitting. Encoded JPEGs are judged by decoding them again with JpegDecoder through
 * decodePicture, while masks are checked value by value. The tests share no state and can run in
 * any order.
 */
#include "tests/media/media_fixture.h"

#include "data/jpeg_decoder.h"
#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/image_files.h"
#include "tools/mediagen/kit/paint.h"

#include <cmath>
#include <gtest/gtest.h>

namespace media_test {

// A bad header returns the default PictureSize; if only the pixels fail, the sizes are filled in
// but decoded stays false, so check decoded before using rgb.
PictureSize decodePicture(const std::vector<uint8_t>& bytes) {
    PictureSize size;
    JpegDecoder decoder(bytes.data(), bytes.size());
    if (decoder.readHeader() != JpegStatus::Ok) return size;
    size.width = decoder.width();
    size.height = decoder.height();
    // The cast comes first so that the whole product is computed in size_t.
    size.rgb.resize(size_t(size.width) * size.height * 3);
    size.decoded = decoder.readPixels(size.rgb.data(), 3) == JpegStatus::Ok;
    return size;
}

} // namespace media_test

namespace mediagen {
namespace {

TEST(PictureKit, GreyPicturesAreStillWrittenAsColourJpegs) {
    // The show refuses one-channel JPEGs, so a picture with R = G = B must keep 3 components.
    Picture grey(16, 8, {0.5f, 0.5f, 0.5f});
    media_test::PictureSize size = media_test::decodePicture(encodeJpeg(grey));
    EXPECT_TRUE(size.decoded);
    EXPECT_EQ(size.width, 16u);
    EXPECT_EQ(size.height, 8u);
}

TEST(PictureKit, TexturePicturesMustHavePowerOfTwoSides) {
    EXPECT_NO_THROW(encodeTextureJpeg(Picture(64, 32)));
    EXPECT_THROW(encodeTextureJpeg(Picture(100, 64)), std::runtime_error);
    EXPECT_THROW(encodeTextureJpeg(Picture(64, 48)), std::runtime_error);
}

TEST(PictureKit, RawMasksAreOneClampedBytePerPixel) {
    Mask m(3, 2);
    m.values = {0.0f, 0.5f, 1.0f, -0.2f, 2.0f, 1.0f / 255};
    // Values are scaled by 255 and rounded: 0.5 gives 127.5 and so 128, while -0.2 and 2.0 clamp
    // to 0 and 255.
    EXPECT_EQ(encodeRaw(m), (Bytes{0, 128, 255, 0, 255, 1}));
}

TEST(PictureKit, TileableNoiseHasNoSeamAtTheEdges) {
    // Across the wrap the field steps no more than between any two neighbours inside it.
    Mask n = tileableNoise(128, 64, 4, 3, 7);
    float seam = 0, inside = 0;
    for (int y = 0; y < n.height; ++y)
        for (int x = 0; x < n.width; ++x) {
            // The modulo joins opposite edges: at x = 127 the right neighbour is column 0.
            float right = n.at((x + 1) % n.width, y), below = n.at(x, (y + 1) % n.height);
            float step = std::fmax(std::fabs(right - n.at(x, y)), std::fabs(below - n.at(x, y)));
            bool wraps = x == n.width - 1 || y == n.height - 1;
            (wraps ? seam : inside) = std::fmax(wraps ? seam : inside, step);
        }
    EXPECT_LE(seam, inside * 1.01f);
}

TEST(PictureKit, FittedTextStaysInsideTheBoxMargins) {
    Font font("DejaVuSans-Bold.ttf");
    struct Case {
        const char* text;
        int w, h;
    };
    for (const Case& c :
         {Case{"remember", 226, 88}, Case{"I", 41, 103}, Case{"we\nwake", 125, 98}}) {
        Mask m = fitText(font, c.text, c.w, c.h, 4);
        ASSERT_EQ(m.width, c.w);
        ASSERT_EQ(m.height, c.h);
        float ink = 0, outside = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                ink += m.at(x, y);
                // The 4 here must match the margin passed to fitText above.
                if (x < 4 || y < 4 || x >= c.w - 4 || y >= c.h - 4) outside += m.at(x, y);
            }
        EXPECT_GT(ink, 0.05f * c.w * c.h) << c.text; // large enough to read
        // Exact zero, so even a faint antialiased edge in the margin fails.
        EXPECT_EQ(outside, 0.0f) << c.text;
    }
}

} // namespace
} // namespace mediagen
