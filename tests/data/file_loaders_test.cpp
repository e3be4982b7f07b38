/*
 * Checks how the loaders turn a name into bytes, pixels or a registered texture, and how
 * ArchiveManager opens, replaces and unpacks containers. Tests place files in a packed container,
 * on disk or both, then call the loaders, which look in the installed archive manager first and on
 * disk second. `basePath`, `textureLoadFlags` and the installed manager are shared state that the
 * loaders read when called, so a test sets them just before the call they affect. Failures that
 * end the process are run as death tests, which match the exit code 255 and the printed message.
 */
#include "data/file_loaders.h"
#include "data/texture_cache.h"
#include "tests/data/data_fixture.h"
#include "tests/data/jpeg_fixture.h"

#include <cstdio>

namespace {

// The name doubles as the source path and the time is 0, because these tests compare contents
// alone.
gtz::PackFile binaryFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    return gtz::PackFile{name, name, 0, bytes};
}

std::string text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Drops the size that the loader returns through its reference parameters, so that a death test
// can make the call as a single expression.
std::vector<uint8_t> loadPixels(const std::string& name) {
    uint32_t width = 0;
    uint32_t height = 0;
    return loadJpegPixels(name, width, height);
}

using FileLoaders = DataFilesTest;
using FileLoadersDeathTest = DataFilesTest;

TEST_F(FileLoaders, ArchiveComesFirstThenTheDiskAsAWindowsUserWouldFindIt) {
    // The container holds just `Datas\both.raw` and `Datas\Front\skin.raw`. A result of ACTN or
    // FOND therefore proves that the search fell through to the disk, and SKIN that it did not.
    openContainer({packDirectory("Datas", {packFile("both.raw", "ARCH")},
                                 {packDirectory("Front", {packFile("skin.raw", "SKIN")})})});
    writeDiskFile("Datas/both.raw", bytesOf("DISK"));
    writeDiskFile("Datas/front/action.raw", bytesOf("ACTN"));
    writeDiskFile("Datas/Meshes/Cils/Fond.raw", bytesOf("FOND"));

    struct Case {
        std::string base, name, expected;
    };
    const Case cases[] = {
        {"", "Datas\\both.raw", "ARCH"},               // the disk copy is never read
        {"", "Datas\\Front\\Action.raw", "ACTN"},      // other case and separators on disk
        {"", "DATAS\\meshes\\cils\\fond.RAW", "FOND"}, // every component matched apart
        {"", "Datas/Meshes/Cils/Fond.raw", "FOND"},
        {"Datas\\Front\\", "skin.raw", "SKIN"}, // basePath joined to the name
        {"datas\\", "FRONT\\SKIN.RAW", "SKIN"},
    };
    for (const Case& c : cases) {
        // The base is joined to the name as plain text, so each non-empty base here ends in its
        // own backslash.
        basePath = c.base;
        // Two by two pixels of one byte ask for four bytes, the length of each expected word.
        EXPECT_EQ(text(loadRawBytes(c.name, 2, 2, 1)), c.expected) << c.base << c.name;
    }
    // No manager: straight to the disk.
    setArchiveManager(nullptr);
    // The last case left `datas\` here, which would otherwise be put before the full path below.
    basePath.clear();
    EXPECT_EQ(text(loadRawBytes("Datas\\both.raw", 4, 1, 1)), "DISK");
}

TEST_F(FileLoaders, RawBytesReadWhatThereIsAndZeroTheRest) {
    writeDiskFile("Datas/short.raw", bytesOf("ab"));
    // The dimensions ask for 2 * 2 * 1 = 4 bytes and the file has two, so the result keeps the
    // requested length with two zeros at the end.
    EXPECT_EQ(loadRawBytes("Datas\\short.raw", 2, 2, 1), (std::vector<uint8_t>{'a', 'b', 0, 0}));
}

TEST_F(FileLoadersDeathTest, AFileFoundNowhereIsFatalWithTheFullPath) {
    // The container does hold `Datas\x.raw`, so the failure below comes from the joined name and
    // not from a missing file.
    openContainer({packDirectory("Datas", {packFile("x.raw", "X")})});
    basePath = "Datas"; // no trailing backslash: joins directly onto the name
    // The expected text is matched as a regular expression, where a dot matches one character of
    // any kind. The patterns below use that to stand for the backslash in the path.
    EXPECT_EXIT(loadRawBytes("x.raw", 1, 1, 1), testing::ExitedWithCode(255),
                "Erreur Fatale qui tue!:  It's pas possible to ouvrir le fichier Datasx.raw !!!");
    basePath.clear();
    EXPECT_EXIT(loadJpegTexture("Datas\\none.jpg", 0), testing::ExitedWithCode(255),
                "ouvrir le fichier Datas.none.jpg !!!");
    EXPECT_EXIT(loadPixels("Datas/none.jpg"), testing::ExitedWithCode(255),
                "ouvrir le fichier Datas/none.jpg !!!");
    // A folder of that name is no file (its bytes once counted as 2^63 - 1), for the loaders
    // and for readDataFile alike.
    writeDiskFile("Datas/Folder/inside.raw", bytesOf("I"));
    EXPECT_EXIT(loadJpegTexture("Datas\\folder", 0), testing::ExitedWithCode(255),
                "ouvrir le fichier Datas.folder !!!");
    // The callback must not run when there is no file to read. The FAIL inside it turns a call
    // into a test failure, even if the function then returned false.
    EXPECT_FALSE(readDataFile("Datas\\Folder", [](ByteSource&, uint64_t) { FAIL(); }));
}

TEST_F(FileLoaders, JpegTexturesAreRegisteredUnderTheNameAsGiven) {
    const std::vector<uint8_t> jpeg = encodeJpeg(gradient(256, 256), 256, 256, 3);
    openContainer({packDirectory(
        "Datas", {},
        {packDirectory("meshes", {}, {packDirectory("Cils", {binaryFile("Fond.jpg", jpeg)})})})});
    const std::string name = "Datas\\meshes\\Cils\\Fond.jpg";
    Texture* rgb = loadJpegTexture(name, 0);
    ASSERT_NE(rgb, nullptr);
    // With no flags the texture holds three bytes per pixel: 256 * 256 * 3 = 196608.
    EXPECT_EQ(rgb->pixels.size(), 196608u);
    // Loading registers the texture without taking a reference. The count rises to 1 only with the
    // `acquire` further down.
    EXPECT_EQ(rgb->refCount, 0u);
    EXPECT_EQ(textureCache().findEntry(rgb)->name, name);

    // This global is combined with the flags passed to the loader, as the flags check below shows,
    // and it moves the texture to four bytes per pixel: 256 * 256 * 4 = 262144.
    textureLoadFlags = TextureFlags::HighColour16; // 16-bit colour
    Texture* rgba = loadJpegTexture(name, TextureFlags::Linear);
    EXPECT_EQ(rgba->flags, TextureFlags::Linear | TextureFlags::HighColour16);
    ASSERT_EQ(rgba->pixels.size(), 262144u);
    for (size_t k = 0; k < 65536; ++k)
        ASSERT_EQ(rgba->pixels[k * 4 + 3], 255) << k;
    for (size_t k = 0; k < 65536 * 3; ++k) {
        // Maps a byte index in the three-byte layout to the four-byte one. For k = 7 that is pixel
        // 2, channel 1: 7 / 3 * 4 + 7 % 3 = 9.
        ASSERT_EQ(rgba->pixels[k / 3 * 4 + k % 3], rgb->pixels[k]) << k; // same RGB
    }

    // Loading never consults the cache: two entries, the later one found first.
    EXPECT_EQ(textureCache().size(), 2u);
    EXPECT_EQ(textureCache().acquire(name), rgba);
    EXPECT_EQ(rgba->refCount, 1u);
    // Cache names are compared with their case, unlike archive and disk paths, so the same file
    // spelled in lower case is a miss.
    EXPECT_EQ(textureCache().acquire("datas\\meshes\\cils\\fond.jpg"), nullptr);

    // The pixel decoder gives 4 bytes per pixel whatever the flags.
    uint32_t width = 0, height = 0;
    const std::vector<uint8_t> pixels = loadJpegPixels(name, width, height);
    EXPECT_EQ(width, 256u);
    EXPECT_EQ(height, 256u);
    // Equality with the four-byte texture covers the alpha bytes too, so the decoder also fills
    // them with 255.
    EXPECT_EQ(pixels, rgba->pixels);
}

TEST_F(FileLoaders, AlphaMasksApplyOnlyWhenEveryRuleHolds) {
    const std::vector<uint8_t> jpeg = encodeJpeg(gradient(64, 32), 64, 32, 3);
    // One mask byte per pixel: 64 * 32 = 2048. The values wrap at 256, so k = 40 gives 280 - 256 =
    // 24, and neighbouring pixels differ enough to expose a shifted copy.
    std::vector<uint8_t> mask(64 * 32);
    for (size_t k = 0; k < mask.size(); ++k)
        mask[k] = static_cast<uint8_t>(k * 7);
    std::vector<uint8_t> longMask = mask;
    // Makes 2049 bytes for 2048 pixels, so that the size rule alone is broken.
    longMask.push_back(0);
    openContainer({packDirectory("Datas", {binaryFile("p.jpg", jpeg), binaryFile("m.raw", mask),
                                           binaryFile("long.raw", longMask)})});

    Texture* plain = loadJpegTexture("Datas\\p.jpg", TextureFlags::Linear);
    EXPECT_EQ(loadAlphaMask(plain, "Datas\\m.raw"), 0); // no Alpha flag
    Texture* alpha = loadJpegTexture("Datas\\p.jpg", TextureFlags::Alpha);
    // Kept to show that a refused mask changes nothing, and that an accepted one changes alpha
    // only.
    const std::vector<uint8_t> before = alpha->pixels;
    EXPECT_EQ(loadAlphaMask(alpha, "Datas\\long.raw"), 0); // one byte too many: silent
    EXPECT_EQ(alpha->pixels, before);
    EXPECT_EQ(loadAlphaMask(alpha, "Datas\\m.raw"), 1);
    // The cache entry records the mask's name once the mask has been applied.
    EXPECT_EQ(textureCache().findEntry(alpha)->maskName, "Datas\\m.raw");
    for (size_t k = 0; k < mask.size(); ++k) {
        ASSERT_EQ(alpha->pixels[k * 4 + 3], mask[k]) << k;
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(alpha->pixels[k * 4 + c], before[k * 4 + c]);
    }
    // Has the Alpha flag and the right size but was never put in the cache, so the missing entry
    // is the one reason left for a refusal.
    Texture unregistered(TextureFlags::Alpha);
    unregistered.allocate(64, 32);
    EXPECT_EQ(loadAlphaMask(&unregistered, "Datas\\m.raw"), 0);
    // Once uploaded there are no CPU pixels to write into.
    alpha->pixels.clear();
    EXPECT_EQ(loadAlphaMask(alpha, "Datas\\m.raw"), 0);
}

TEST_F(FileLoadersDeathTest, BadPicturesEndTheProcessWithTheirMessage) {
    openContainer(
        {packDirectory("Datas", {binaryFile("grey.jpg", encodeJpeg(gradient(16, 16, 1), 16, 16, 1)),
                                 binaryFile("text.jpg", bytesOf("hello"))})});
    EXPECT_EXIT(loadJpegTexture("Datas\\grey.jpg", 0), testing::ExitedWithCode(255),
                "  JE veux pas de JPeg en Noire et Blanc maman ");
    EXPECT_EXIT(loadJpegTexture("Datas\\text.jpg", 0), testing::ExitedWithCode(255),
                "Erreur de Depackage de Jpeug! ");
    EXPECT_EXIT(loadPixels("Datas\\grey.jpg"), testing::ExitedWithCode(255), "Noire et Blanc");
    // A file that exists but is empty gets past the search and fails in the decoder, so it gives
    // the decoding message rather than the one for a file that cannot be opened.
    writeDiskFile("Datas/empty.jpg", {});
    EXPECT_EXIT(loadJpegTexture("Datas\\empty.jpg", 0), testing::ExitedWithCode(255),
                "Erreur de Depackage de Jpeug! ");
}

TEST_F(FileLoaders, OpeningTheArchiveFailsOnMissingOrDamagedFiles) {
    const std::vector<uint8_t> container =
        gtz::writeContainer({packDirectory("Datas", {packFile("a.txt", "A")})});
    // A manager of its own, reused for each attempt below, so the test also shows that a failed
    // open does not prevent a later one.
    ArchiveManager manager;
    EXPECT_EQ(manager.openArchive("Zumaro.zob"), 0); // missing
    EXPECT_EQ(manager.fault(), ArchiveFault::Missing);
    writeDiskFile("Zumaro.zob", std::vector<uint8_t>(container.begin(), container.end() - 1));
    EXPECT_EQ(manager.openArchive("Zumaro.zob"), 0); // cut short
    EXPECT_EQ(manager.fault(), ArchiveFault::Damaged);
    // Both numbers are the cut length, because the reader ran into the very end. A container of
    // 100 bytes cut to 99 would report byte 99 of 99.
    EXPECT_EQ(manager.damage(), "unexpected end of stream at byte " +
                                    std::to_string(container.size() - 1) + " of " +
                                    std::to_string(container.size() - 1));
    // After a failed open the manager answers lookups with null rather than with part of a tree.
    EXPECT_EQ(manager.fileBytes("Datas\\a.txt"), nullptr);
    // The damaged file has the exact name asked for, so it must go before the upper-case copy can
    // be the one that is found.
    std::filesystem::remove("Zumaro.zob");
    writeDiskFile("ZUMARO.ZOB", container); // found as a Windows user would
    ASSERT_EQ(manager.openArchive("Zumaro.zob"), 1);
    EXPECT_EQ(manager.fault(), ArchiveFault::None);
    EXPECT_EQ(text(*manager.fileBytes("Datas\\a.txt")), "A");
}

// A soundtrack-sized file that compresses: its inflate takes long enough to overlap the
// retrievals made meanwhile.
std::vector<uint8_t> largeFile() {
    // This is 4 MiB. Each 4096-byte block repeats one 64-byte pattern 64 times, and the block
    // number changes the pattern from block to block: byte 4101 is 1 ^ 5 = 4.
    std::vector<uint8_t> bytes(1 << 22);
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<uint8_t>((k >> 12) ^ (k & 0x3F));
    return bytes;
}

TEST_F(FileLoaders, AFileUnpackedAheadIsHandedOverAsIfRetrievedThen) {
    const std::vector<uint8_t> large = largeFile();
    openContainer({packDirectory("Datas", {packFile("a.txt", "A")},
                                 {packDirectory("zic", {binaryFile("song.mp3", large)})})});
    ArchiveManager& manager = *archiveManager();
    manager.unpackAhead("Datas/zic/song.mp3");
    EXPECT_EQ(text(*manager.fileBytes("Datas\\a.txt")), "A"); // other files meanwhile
    // Asked for with other case and separators than when it was unpacked ahead, so both calls have
    // to resolve to the same entry.
    const std::vector<uint8_t>* first = manager.fileBytes("datas\\ZIC\\song.mp3");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, large);
    // The next retrieval unpacks again, into the same buffer.
    EXPECT_EQ(manager.fileBytes("Datas/zic/song.mp3"), first);
    EXPECT_EQ(*first, large);
    manager.unpackAhead("Datas/zic/none.mp3"); // nothing to unpack
    EXPECT_EQ(manager.fileBytes("Datas/zic/none.mp3"), nullptr);

    // A new archive, or none, while a file still unpacks: the old one is let go safely.
    manager.unpackAhead("Datas/zic/song.mp3");
    const std::vector<uint8_t> replacement =
        gtz::writeContainer({packDirectory("Datas", {packFile("a.txt", "B")})});
    ByteSource stream(replacement.data(), replacement.size());
    ASSERT_EQ(manager.openFromMemory(stream), 1);
    EXPECT_EQ(text(*manager.fileBytes("Datas\\a.txt")), "B");
    EXPECT_EQ(manager.fileBytes("Datas/zic/song.mp3"), nullptr);
    openContainer({packDirectory("Datas", {binaryFile("song.mp3", large)})});
    archiveManager()->unpackAhead("Datas/song.mp3");
    setArchiveManager(nullptr);
}

TEST_F(FileLoadersDeathTest, AFileThatFailsToUnpackAheadIsFatalWhenAskedFor) {
    const std::vector<uint8_t> large = largeFile();
    std::vector<uint8_t> container =
        gtz::writeContainer({packDirectory("Datas", {binaryFile("song.mp3", large)})});
    // A separate archive reads the intact bytes first, just to learn where the song's data starts
    // in the container.
    GtzArchive probe;
    readContainer(container, probe);
    const GtzEntry& song = *probe.topLevel()[0]->files[0];
    // A stored file would hand back the altered byte as contents, so the test needs this one to be
    // deflated.
    ASSERT_FALSE(song.stored());
    // Skips the two-byte zlib header and damages the first byte of the deflate data.
    container[song.dataOffset + 2] ^= 0x55;
    ByteSource stream(container.data(), container.size());
    // Opening still succeeds, since reading the tree does not unpack anything. The damage shows
    // only when the file is retrieved.
    ASSERT_EQ(archiveManager()->openFromMemory(stream), 1);
    // Both in the child: a forked process has no copy of the unpacking thread.
    EXPECT_EXIT(
        {
            archiveManager()->unpackAhead("Datas\\song.mp3");
            archiveManager()->fileBytes("Datas\\song.mp3");
        },
        testing::ExitedWithCode(255),
        "GTZ Packing Error: une Erreur est intervenue lors de la decompression tonton");
}

} // namespace
