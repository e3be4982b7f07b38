/*
 * Builds containers in memory, reads them into a GtzArchive and checks the resulting tree, the
 * path lookup and the response to damage. Damage is met at two stages: `readTree` throws
 * StreamError when the structure does not fit the stream, while bad packed data goes unnoticed
 * until a file is unpacked. At that point `findFile` ends the process, whereas `unpackEntry`
 * returns false. An archive remembers the last directory it resolved, so the order of lookups on
 * the same archive can change their results.
 */
#include "data/gtz_string.h"
#include "tests/data/gtz_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Datas\Front (two files), Datas\Meshes\Cils (one), and a compressible text file.
std::vector<uint8_t> sampleContainer() {
    // The 2000 equal letters make sure that the readme is deflated, which the damage test at the
    // end depends on. The four-letter files are too short to gain from it.
    return gtz::writeContainer({packDirectory(
        "Datas", {packFile("readme.txt", std::string(2000, 'z'))},
        {packDirectory("Front", {packFile("skin.jpg", "SKIN"), packFile("mask.raw", "MASK")}),
         packDirectory("Meshes", {}, {packDirectory("Cils", {packFile("Fond.jpg", "FOND")})})})});
}

struct LookupCase {
    const char* path;
    std::string expected;
};

TEST(GtzLookup, PathsResolveLikeTheDemoExpects) {
    GtzArchive archive;
    readContainer(sampleContainer(), archive);
    // The path is cut at its last backslash, or at its last slash if it has no backslash. The part
    // before the cut is then walked with both separators accepted. `Datas/Front\skin.jpg` gives
    // the directory `Datas/Front` and the file `skin.jpg`, while `Datas\Front/skin.jpg` gives
    // `Datas` and a file called `Front/skin.jpg`, which does not exist.
    const LookupCase cases[] = {
        {"Datas\\Front\\skin.jpg", "SKIN"},
        {"dAtAs\\FRONT\\SKIN.JPG", "SKIN"},       // any case
        {"Datas/Front/skin.jpg", "SKIN"},         // slashes only
        {"Datas/Front\\skin.jpg", "SKIN"},        // file split at the last backslash
        {"Datas\\Front/skin.jpg", "<none>"},      // ... so "Front/skin.jpg" is the file name
        {"Datas\\meshes/cils\\fond.jpg", "FOND"}, // mixed in the directory part
        {"Datas\\Meshes\\Cils\\Fond.jpg", "FOND"},
        {"skin.jpg", "<none>"},                 // no separator at all
        {"Datas\\\\Front\\skin.jpg", "<none>"}, // empty component
        {"\\Datas\\Front\\skin.jpg", "<none>"}, // leading empty component
        {"Datas\\Front\\\\skin.jpg", "SKIN"},   // trailing separator ends the walk
        {"Datas\\Back\\skin.jpg", "<none>"},    // unknown directory
        {"Datas\\Front\\none.jpg", "<none>"},   // unknown file
        {"Datas\\Front\\skin.jp", "<none>"},    // names compare whole
        {"Datas\\readme.txt", std::string(2000, 'z')},
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(lookup(archive, c.path), c.expected) << c.path;
    }
}

// Only a path with nothing before its single separator reuses the remembered directory.
// `\Datas\Front\skin.jpg` has the directory part `\Datas\Front`, which is walked and fails at its
// empty first component. The lookups below must stay in this order, as each depends on the
// directory the previous one left.
TEST(GtzLookup, EmptyDirectoryPartReusesTheLastResolvedDirectory) {
    GtzArchive archive;
    readContainer(sampleContainer(), archive);
    EXPECT_EQ(lookup(archive, "\\skin.jpg"), "<none>"); // nothing resolved yet
    EXPECT_EQ(lookup(archive, "Datas\\Front\\mask.raw"), "MASK");
    // Found in Front, which the lookup of `mask.raw` left as the current directory.
    EXPECT_EQ(lookup(archive, "\\skin.jpg"), "SKIN");
    EXPECT_EQ(lookup(archive, "/skin.jpg"), "SKIN");
    EXPECT_EQ(lookup(archive, "Datas\\Front\\nothing"), "<none>"); // walk succeeded: kept
    EXPECT_EQ(lookup(archive, "\\skin.jpg"), "SKIN");
    EXPECT_EQ(lookup(archive, "Datas\\Nowhere\\skin.jpg"), "<none>"); // failed walk clears it
    EXPECT_EQ(lookup(archive, "\\skin.jpg"), "<none>");
    EXPECT_EQ(archive.currentDirectory(), nullptr);
}

TEST(GtzTree, DuplicateNamesAreRenamedOrShadowed) {
    // Below the first top-level directory, three names differ only in case and a fourth already
    // has the form that renaming would produce. The file contents tell the directories and
    // duplicates apart whatever names they end up with.
    const std::vector<uint8_t> container = gtz::writeContainer({
        packDirectory("Datas", {},
                      {packDirectory("Front", {packFile("a", "first")}),
                       packDirectory("front0", {packFile("a", "literal")}),
                       packDirectory("FRONT", {packFile("a", "second")}),
                       packDirectory("front", {packFile("a", "third")})}),
        packDirectory("datas", {packFile("f", "old"), packFile("F", "new")}),
        packDirectory("Datas", {packFile("f", "renamed")}),
    });
    GtzArchive archive;
    readContainer(container, archive);
    ASSERT_EQ(archive.topLevel().size(), 3u);
    // Top level: byte-for-byte comparison, so "datas" keeps its name; the repeated "Datas"
    // becomes "Datas0".
    EXPECT_EQ(archive.topLevel()[0]->name, "Datas");
    EXPECT_EQ(archive.topLevel()[1]->name, "datas");
    EXPECT_EQ(archive.topLevel()[2]->name, "Datas0");
    // Below it: case-insensitive, suffixes 0, 1, ... skipping names already taken.
    const auto& subdirectories = archive.topLevel()[0]->subdirectories;
    // FRONT collides with Front, and its first candidate FRONT0 is taken by front0, so it becomes
    // FRONT1. The last front finds 0 and 1 both taken and becomes front2. The original case of
    // each name is kept.
    ASSERT_EQ(subdirectories.size(), 4u);
    EXPECT_EQ(subdirectories[0]->name, "Front");
    EXPECT_EQ(subdirectories[1]->name, "front0");
    EXPECT_EQ(subdirectories[2]->name, "FRONT1");
    EXPECT_EQ(subdirectories[3]->name, "front2");
    EXPECT_EQ(subdirectories[3]->parent, archive.topLevel()[0].get());
    // "datas" was read after "Datas", so a lookup finds it; the later of two files wins.
    EXPECT_EQ(lookup(archive, "DATAS\\f"), "new");
    // The renamed directory can be reached only by its new name.
    EXPECT_EQ(lookup(archive, "Datas0\\f"), "renamed");
    // The walk settles on `datas` for the first component. That directory has no subdirectories,
    // and the walk does not go back to try the other match.
    EXPECT_EQ(lookup(archive, "Datas\\front\\a"), "<none>"); // the first "Datas" is shadowed
}

TEST(GtzTree, RoundTripKeepsEveryFieldAndChoosesTheMethod) {
    // A fixed seed gives the same noise on each run, so the choice of method below does not vary.
    std::mt19937 random(7);
    std::string noise(5000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::string text(70000, 'a');
    // Names of 300 and 70000 characters exceed what a one-byte and a two-byte length can hold, so
    // these two files exercise the longer length forms.
    const std::string longName(300, 'n');
    const std::string hugeName(70000, 'h');
    gtz::PackDirectory directory = packDirectory(
        "Datas", {packFile("noise.bin", noise), packFile("text.txt", text), packFile(longName, "L"),
                  packFile(hugeName, "H"), packFile("empty", "")});
    // Four different bytes with the top bit set would expose a time that was swapped, cut short or
    // sign-extended.
    directory.files[0].time = 0x89ABCDEF;
    const std::vector<uint8_t> container = gtz::writeContainer({directory});

    GtzArchive archive;
    ByteSource source(container.data(), container.size());
    archive.readTree(source);
    // Reading the tree has to consume the container exactly; leftover bytes would mean that a
    // field was skipped or misread.
    EXPECT_EQ(source.remaining(), 0u);
    const auto& files = archive.topLevel()[0]->files;
    ASSERT_EQ(files.size(), 5u);
    for (const auto& entry : files) {
        // The data offset is where the data begins in the stream.
        ASSERT_LE(entry->dataOffset + entry->data.size(), container.size());
        EXPECT_TRUE(std::equal(entry->data.begin(), entry->data.end(),
                               container.begin() + entry->dataOffset))
            << entry->name;
        // `packFile` gives each file a source path that differs from its name, so this would catch
        // the two strings being exchanged.
        EXPECT_EQ(entry->sourcePath, "C:\\pack\\" + entry->name);
    }
    EXPECT_EQ(files[0]->method, kGtzMethodStored); // noise does not compress
    EXPECT_EQ(files[0]->time, 0x89ABCDEFu);
    EXPECT_EQ(files[1]->method, kGtzMethodDeflate);
    // 0x78 0xDA is the zlib header that marks the strongest compression setting.
    EXPECT_EQ(files[1]->data[0], 0x78);
    EXPECT_EQ(files[1]->data[1], 0xDA);
    // An empty file is stored, since a deflated stream can only be longer than nothing.
    EXPECT_EQ(files[4]->method, kGtzMethodStored);
    EXPECT_EQ(lookup(archive, "Datas\\noise.bin"), noise);
    EXPECT_EQ(lookup(archive, "Datas\\text.txt"), text);
    EXPECT_EQ(lookup(archive, "Datas\\" + longName), "L");
    EXPECT_EQ(lookup(archive, "Datas\\" + hugeName), "H");
    EXPECT_EQ(lookup(archive, "Datas\\empty"), "");
}

TEST(GtzTree, RetrievalRefillsTheSameBuffer) {
    GtzArchive archive;
    readContainer(sampleContainer(), archive);
    // One deflated file and one too short to shrink, so both ways of retrieving contents are
    // covered.
    for (const char* path : {"Datas\\readme.txt", "Datas\\Front\\skin.jpg"}) {
        const std::vector<uint8_t>* first = archive.findFile(path);
        const uint8_t* address = first->data();
        // A copy is needed because both calls may return the same vector, and comparing that with
        // itself would prove nothing.
        const std::vector<uint8_t> copy = *first;
        const std::vector<uint8_t>* second = archive.findFile(path);
        EXPECT_EQ(second->data(), address) << path;
        EXPECT_EQ(*second, copy) << path;
    }
}

TEST(GtzStrings, NarrowAndWideForms) {
    // "Ab" narrow; wide "é€" (UTF-16LE) counted in characters; then a wide form whose
    // character count uses the u16 form; then a character Windows-1252 lacks.
    std::vector<uint8_t> bytes = {2, 'A', 'b', 0xFF, 0xFE, 0xFF, 2, 0xE9, 0x00, 0xAC, 0x20};
    // After the wide mark FF FE FF, the next FF says that a two-byte count follows. 01 01 is 257
    // in little-endian order, the number of characters that the loop appends.
    const uint8_t wideLong[] = {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x01};
    bytes.insert(bytes.end(), wideLong, wideLong + sizeof wideLong);
    for (int i = 0; i < 257; ++i)
        bytes.insert(bytes.end(), {'x', 0});
    // The count of 3 is in UTF-16 units: D83D and DE00 form one surrogate pair and 0100 stands
    // alone. The pair becomes a single question mark, hence two in the result and not three.
    const uint8_t unmapped[] = {0xFF, 0xFE, 0xFF, 3, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0x01};
    bytes.insert(bytes.end(), unmapped, unmapped + sizeof unmapped);
    ByteSource source(bytes.data(), bytes.size());
    EXPECT_EQ(readGtzString(source), "Ab");
    // In Windows-1252, é is E9 and the euro sign is 80, so each wide character becomes one byte.
    EXPECT_EQ(readGtzString(source), "\xE9\x80");
    EXPECT_EQ(readGtzString(source), std::string(257, 'x'));
    EXPECT_EQ(readGtzString(source), "??"); // a surrogate pair, then U+0100
    EXPECT_EQ(source.remaining(), 0u);
}

TEST(GtzDamage, EveryTruncationFailsToRead) {
    const std::vector<uint8_t> container = sampleContainer();
    // Stops short of the full length, so each proper prefix is tried, down to the empty stream,
    // which already lacks the directory count. Each length gets a fresh archive.
    for (size_t length = 0; length < container.size(); ++length) {
        GtzArchive archive;
        ByteSource source(container.data(), length);
        EXPECT_THROW(archive.readTree(source), StreamError) << "length " << length;
    }
}

TEST(GtzDamage, ImpossibleCountsAndLengthsAreRefusedBeforeAllocating) {
    // Least significant byte first, as the container stores its numbers: 0xFFFFFFF0 becomes F0 FF
    // FF FF.
    auto u32 = [](uint32_t v) {
        return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16),
                                    uint8_t(v >> 24)};
    };
    auto cat = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // One top-level directory with one file, no subdirectories and the name D. The file count
    // comes before the subdirectory count.
    const std::vector<uint8_t> dirHead = cat({u32(1), u32(1), u32(0), {1, 'D'}});
    const std::vector<uint8_t> fileHead = {1, 1, 'f', 0, 0, 0, 0, 0}; // stored, "f", "", time
    // The same fields as `fileHead`, with method 2 (deflated) in place of 1 (stored).
    const std::vector<uint8_t> packedHead = {2, 1, 'f', 0, 0, 0, 0, 0};
    // Each case is well formed up to one impossible value. The second claims 4294967295 bytes
    // where three follow. In the fourth, all eight packed bytes are present and only the unpacked
    // size is absurd, so comparing with the bytes left in the stream is not enough there.
    const std::vector<std::vector<uint8_t>> cases = {
        cat({u32(0xFFFFFFFF)}),                                       // 4 G directories
        cat({dirHead, fileHead, u32(0xFFFFFFFF), u32(0), {1, 2, 3}}), // 4 GiB stored file
        cat({dirHead, packedHead, u32(0xFFFFFFF0), u32(10), u32(0)}), // 4 GiB packed data
        cat({dirHead,
             packedHead,
             u32(8),
             u32(0xFFFFFFFF),
             u32(0),
             {0x78, 0xDA, 3, 0, 0, 0, 0, 1}}),                              // 4 GiB unpacked
        cat({u32(1), u32(0), u32(0), {0xFF, 0xFF, 0xFF}, u32(0xFFFFFF00)}), // 4 GiB name
        cat({u32(1), u32(0), u32(0), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, u32(0x7FFFFFFF)}), // wide
        cat({u32(1), u32(0), u32(0), {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}}), // nested wide mark
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        GtzArchive archive;
        ByteSource source(cases[i].data(), cases[i].size());
        EXPECT_THROW(archive.readTree(source), StreamError) << "case " << i;
    }
    // A chain of 100000 nested directories would exhaust the stack.
    std::vector<uint8_t> deep = u32(1);
    // Each level takes ten bytes: no files, one subdirectory and the name d. The counts are tiny,
    // so unlike the cases above they give no early sign of trouble.
    for (int i = 0; i < 100000; ++i) {
        const auto level = cat({u32(0), u32(1), {1, 'd'}});
        deep.insert(deep.end(), level.begin(), level.end());
    }
    GtzArchive archive;
    ByteSource source(deep.data(), deep.size());
    EXPECT_THROW(archive.readTree(source), StreamError);
}

TEST(GtzDamageDeathTest, DamagedPackedDataEndsTheProcessWithTheBox) {
    std::vector<uint8_t> container = sampleContainer();
    GtzArchive probe;
    readContainer(container, probe);
    const GtzEntry& readme = *probe.topLevel()[0]->files[0];
    // In a stored file a flipped byte would pass as contents, and neither exit below would happen.
    ASSERT_FALSE(readme.stored());
    // Offset 2 is the first byte after the zlib header. The last byte belongs to the checksum, so
    // there the data inflates in full and only the final comparison can fail.
    for (size_t flip : {size_t(2), readme.data.size() - 1}) { // deflate data, Adler-32
        // A fresh copy for each round, so that the two kinds of damage are tested apart.
        std::vector<uint8_t> damaged = container;
        damaged[readme.dataOffset + flip] ^= 0x55;
        EXPECT_EXIT(
            {
                GtzArchive archive;
                readContainer(damaged, archive);
                archive.findFile("Datas\\readme.txt");
            },
            testing::ExitedWithCode(255),
            "GTZ Packing Error: une Erreur est intervenue lors de la decompression tonton");
    }
    // A stream that inflates to fewer bytes than recorded is damaged too.
    GtzArchive archive;
    readContainer(container, archive);
    GtzEntry& entry = *archive.topLevel()[0]->files[0];
    // Asks for 2001 bytes from an intact stream that yields 2000.
    entry.size += 1;
    EXPECT_FALSE(unpackEntry(entry));
}

} // namespace
