/*
 * Checks the launcher's container as it is built into the program: the resource lookup, the raw
 * bytes at its start, the tree read from them, and the pictures against a table of places and
 * action codes. The tests that read the container each copy and parse it afresh, so none depends
 * on another having run.
 */
#include "tests/media/media_fixture.h"

#include "platform/resource.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 540, kHeight = 320; // the launcher's window

std::vector<uint8_t> resourceBytes() {
    platform::ResourceBytes r = platform::findResource("GTZ", 131);
    return std::vector<uint8_t>(r.data, r.data + r.size);
}

TEST(LauncherResource, IsFoundByTypeAndIdOnly) {
    EXPECT_NE(platform::findResource("GTZ", 131).data, nullptr);
    // Equal pointers show that the type's case is ignored and that both spellings reach the same
    // block.
    EXPECT_EQ(platform::findResource("gtz", 131).data, platform::findResource("GTZ", 131).data);
    EXPECT_EQ(platform::findResource("GTZ", 130).data, nullptr);
    // A mere prefix of the type must not match.
    EXPECT_EQ(platform::findResource("GT", 131).data, nullptr);
}

TEST(LauncherResource, HoldsDatasFrontWith28CompressedFilesAndNothingAfter) {
    std::vector<uint8_t> bytes = resourceBytes();
    const uint8_t head[32] = {1,   0,   0,  0, 0, 0, 0, 0, 1, 0, 0, 0,   5,   'D', 'a', 't',
                              'a', 's', 28, 0, 0, 0, 0, 0, 0, 0, 5, 'F', 'r', 'o', 'n', 't'};
    // Keeps the 32-byte comparison and the read of index 32 below within the vector.
    ASSERT_GT(bytes.size(), 33u);
    // Comparing raw bytes catches a format change that the writer and the reader share, which
    // reading the tree back would miss.
    EXPECT_TRUE(std::equal(head, head + 32, bytes.begin()));
    EXPECT_EQ(bytes[32], 2); // the first file record, compressed
    auto c = media_test::readContainer(bytes);
    // Zero means the tree's last record ends exactly at the container's last byte.
    EXPECT_EQ(c->unread, 0u);
    ASSERT_EQ(c->archive.topLevel().size(), 1u);
    const GtzDirectory& datas = *c->archive.topLevel()[0];
    ASSERT_EQ(datas.subdirectories.size(), 1u);
    const GtzDirectory& front = *datas.subdirectories[0];
    ASSERT_EQ(front.files.size(), 28u);
    for (const auto& f : front.files) {
        EXPECT_EQ(f->method, kGtzMethodDeflate) << f->name;
        ASSERT_GE(f->data.size(), 2u);
        // The data is still packed at this point: 0x78 0xDA is the zlib header written at the
        // highest compression level.
        EXPECT_EQ(f->data[0], 0x78) << f->name;
        EXPECT_EQ(f->data[1], 0xDA) << f->name;
    }
}

// The name is relative to Datas\Front, and x and y give the picture's top left corner in window
// pixels.
struct Placed {
    const char* name;
    int x, y;
    int hitCode; // 0 for pictures that only show in a slot
};

// Each picture at the place the launcher draws it, with the action-map code under it.
const Placed kPictures[] = {
    {"txt_Gorange.jpg", 190, 152, 128}, {"ecl_640.jpg", 73, 52, 129},
    {"ecl_800.jpg", 33, 72, 130},       {"ecl_1024.jpg", 22, 113, 131},
    {"ecl_zumaro.jpg", 421, 189, 132},  {"ecl_txt.jpg", 384, 238, 133},
    {"ecl_brelune.jpg", 344, 275, 134}, {"ecl_quit.jpg", 350, 140, 135},
    {"ecl_mono.jpg", 330, 85, 136},     {"ecl_bpp.jpg", 310, 65, 137},
    {"ecl_nfo.jpg", 346, 110, 138},     {"ecl_640_800.jpg", 73, 52, 0},
    {"ecl_800_1024.jpg", 33, 72, 0},    {"txt_640.jpg", 190, 152, 0},
    {"txt_800.jpg", 190, 152, 0},       {"txt_1024.jpg", 190, 152, 0},
    {"txt_zumaro.jpg", 190, 152, 0},    {"txt_txt.jpg", 190, 152, 0},
    {"txt_brelune.jpg", 190, 152, 0},   {"txt_quit.jpg", 190, 152, 0},
    {"txt_stereo.jpg", 190, 152, 0},    {"txt_mono.jpg", 190, 152, 0},
    {"txt_32bpp.jpg", 190, 152, 0},     {"txt_16bpp.jpg", 190, 152, 0},
    {"txt_nfo.jpg", 190, 152, 0},
};

TEST(LauncherResource, PicturesFitTheWindowAndSitOverTheirButtons) {
    // Pointers from findFile are used down to the end of the test, so c, which owns the archive,
    // must stay in scope.
    auto c = media_test::readContainer(resourceBytes());
    GtzArchive& a = c->archive;
    const std::vector<uint8_t>* skin = a.findFile("Datas\\Front\\skin.jpg");
    ASSERT_NE(skin, nullptr);
    media_test::PictureSize s = media_test::decodePicture(*skin);
    ASSERT_TRUE(s.decoded);
    // 172800 is 540 × 320, so once the width is asserted the height can only be 320.
    EXPECT_EQ(s.width * s.height, 172800u);
    ASSERT_EQ(s.width, uint32_t(kWidth));
    std::vector<uint8_t> mask = *a.findFile("Datas\\Front\\mask.raw");
    const std::vector<uint8_t>* action = a.findFile("Datas\\Front\\Action.raw");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(mask.size(), 172800u);
    // Asserted because the map is indexed below as rows of kWidth bytes, one byte a pixel.
    ASSERT_EQ(action->size(), 172800u);
    for (const Placed& p : kPictures) {
        const std::vector<uint8_t>* bytes = a.findFile(std::string("Datas\\Front\\") + p.name);
        ASSERT_NE(bytes, nullptr) << p.name;
        media_test::PictureSize size = media_test::decodePicture(*bytes);
        ASSERT_TRUE(size.decoded) << p.name;
        EXPECT_LE(p.x + int(size.width), kWidth) << p.name;
        EXPECT_LE(p.y + int(size.height), kHeight) << p.name;
        if (p.hitCode != 0) {
            // The probe is the picture's centre. A 40 × 20 picture at (73, 52) would be probed at
            // (93, 62), which is index 62 × 540 + 93 = 33573.
            int cx = p.x + int(size.width) / 2, cy = p.y + int(size.height) / 2;
            EXPECT_EQ((*action)[size_t(cy) * kWidth + cx], p.hitCode) << p.name;
        }
    }
    // Outside the window's shape nothing is clickable, inside it the body can be dragged.
    EXPECT_EQ((*action)[0], 0);
    // Index 160 × 540 + 8 = 86408 is on the middle row, eight pixels in from the left edge, while
    // index 0 above is the window's top left corner.
    EXPECT_EQ((*action)[size_t(kHeight / 2) * kWidth + 8], 1);
}

} // namespace
