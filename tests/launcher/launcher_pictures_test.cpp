/*
 * Feeds containers to the launcher's picture loader by way of the process's resource table. One
 * test installs the generated container and holds the decoded pictures against the layout tables
 * and the panel's hit test. The other installs damaged or incomplete containers and expects the
 * process to exit with a message. Each load needs an install before it, because the loader takes
 * no argument and finds its bytes as a resource.
 */
#include "app/launcher_pictures.h"

#include "app/launcher_layout.h"
#include "app/launcher_panel.h"
#include "data/gtz_archive.h"
#include "platform/resource.h"
#include "tools/gtz/gtz_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 320; // the generated skin's size

// A file that can't be opened gives an empty vector, so a wrong path shows only when the load
// fails.
std::vector<uint8_t> generatedContainer() {
    std::ifstream in(LAUNCHER_CONTAINER, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds `container` into this process as the program's "GTZ" 131 resource.
void install(std::vector<uint8_t> container) {
    // Static because registerResource gets a bare pointer, and the bytes must outlive this call.
    // The next install replaces them.
    static std::vector<uint8_t> bytes;
    bytes = std::move(container);
    platform::registerResource("GTZ", 131, bytes.data(), bytes.size());
}

// A container holding only these files under Datas\Front.
std::vector<uint8_t> frontWith(std::vector<gtz::PackFile> files) {
    return gtz::writeContainer({{"Datas", {}, {{"Front", std::move(files), {}}}}});
}

gtz::PackFile packed(const std::string& name, std::vector<uint8_t> bytes) {
    return {name, "C:\\zumaro\\" + name, 0, std::move(bytes)};
}

// Gives the "no mask" case a skin that decodes, so that the load gets as far as the mask.
std::vector<uint8_t> generatedSkin() {
    const std::vector<uint8_t> container = generatedContainer();
    ByteSource stream(container.data(), container.size());
    GtzArchive archive;
    archive.readTree(stream);
    // Copied out, since the archive is local and ends with this function.
    return *archive.findFile("Datas\\Front\\skin.jpg");
}

// Touching the far edge still fits: a picture 40 wide fits at x = 500 (500 + 40 = 540) but not at
// 501.
bool fits(const LauncherPicture& picture, int x, int y) {
    return x >= 0 && y >= 0 && x + picture.width <= kWidth && y + picture.height <= kHeight;
}

} // namespace

TEST(LauncherPictures, EveryPictureComesFromTheProgramsContainerAndFitsItsPlace) {
    install(generatedContainer());
    const LauncherPictures pictures = loadLauncherPictures();
    // Released before the checks, so they also show that the pictures outlast the archive.
    releaseLauncherArchive();
    ASSERT_EQ(pictures.skin.width, kWidth);
    ASSERT_EQ(pictures.skin.height, kHeight);
    EXPECT_EQ(pictures.skin.pixels.size(), size_t(kWidth * kHeight));
    EXPECT_EQ(pictures.mask.size(), size_t(kWidth * kHeight));
    // Asserted, not just expected: the panel below gets this map as a bare pointer with these
    // dimensions.
    ASSERT_EQ(pictures.actionMap.size(), size_t(kWidth * kHeight));
    ASSERT_EQ(pictures.images.size(), std::size(kLauncherImageFiles));

    // Each button's picture sits over its own area of the action map; each caption and size
    // picture fits its slot.
    const LauncherPanel panel(pictures.actionMap.data(), kWidth, kHeight);
    for (const LauncherButton& button : kLauncherButtons) {
        const LauncherPicture* image = pictures.image(button.image);
        ASSERT_NE(image, nullptr) << button.image;
        EXPECT_TRUE(fits(*image, button.x, button.y)) << button.image;
        // Only the picture's centre is probed, so its corners may lie over another area of the
        // map.
        EXPECT_EQ(panel.hitTest(button.x + image->width / 2, button.y + image->height / 2),
                  button.action)
            << button.image;
        if (button.caption != kNoImage) {
            ASSERT_NE(pictures.image(button.caption), nullptr) << button.caption;
            EXPECT_TRUE(fits(*pictures.image(button.caption), kLauncherSlots[kCaptionSlot].x,
                             kLauncherSlots[kCaptionSlot].y));
        }
    }
    for (int caption : {kCaptionMono, kCaptionHighColour})
        EXPECT_TRUE(fits(*pictures.image(caption), kLauncherSlots[kCaptionSlot].x,
                         kLauncherSlots[kCaptionSlot].y));
    EXPECT_TRUE(fits(*pictures.image(kImage640With800), kLauncherSlots[kSlot640].x,
                     kLauncherSlots[kSlot640].y));
    EXPECT_TRUE(fits(*pictures.image(kImage800With1024), kLauncherSlots[kSlot800].x,
                     kLauncherSlots[kSlot800].y));
    // Blue first: the skin's dark blue panel has more blue than red.
    const uint32_t centre = pictures.skin.pixels[kHeight / 2 * kWidth + kWidth / 2];
    // The shift binds tighter than the mask, so the lowest byte is compared with the third:
    // 0x102040 gives 0x40 against 0x10. Swapped channels would turn the result round.
    EXPECT_GT(centre & 0xFF, centre >> 16 & 0xFF);
}

TEST(LauncherPicturesDeathTest, ADamagedContainerEndsWithTheLoadersMessage) {
    // This style starts the test binary again for the child instead of only forking, so the child
    // doesn't inherit threads or state from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message is matched as a regular expression, so four backslashes here become two in the
    // pattern and match one in the output.
    const std::string missing = " It's pas possible to ouvrir le fichier Datas\\\\Front\\\\";
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas without captures convert to. The container is
        // built only when the child runs the statement.
        std::vector<uint8_t> (*container)();
        std::string message;
    };
    const Case cases[] = {
        {"no resource", [] { return std::vector<uint8_t>(); }, missing + "skin\\.jpg !!!"},
        {"cut short",
         [] {
             std::vector<uint8_t> bytes = generatedContainer();
             // Half a container must end with the same message as no resource at all.
             bytes.resize(bytes.size() / 2);
             return bytes;
         },
         missing + "skin\\.jpg !!!"},
        {"a damaged picture",
         [] {
             // The file is there under the right name, so the failure has to come from decoding
             // and not from the lookup.
             return frontWith({packed("skin.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3})});
         },
         "Erreur de Depackage de Jpeug!"},
        {"no mask", [] { return frontWith({packed("skin.jpg", generatedSkin())}); },
         missing + "mask\\.raw !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The statement runs in the child, so the parent's registered resource stays as it was. A
        // load that returns fails the case, as does another exit code.
        EXPECT_EXIT(
            {
                install(c.container());
                loadLauncherPictures();
            },
            testing::ExitedWithCode(255), c.message);
    }
}
