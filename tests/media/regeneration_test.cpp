#include "tests/media/media_fixture.h"

#include "platform/resource.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path scratch(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("zumaro-media-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// Running the generator again (as a second build would) gives byte-identical containers.
// The soundtrack's encode comes from the build's cache, keyed by the hash of the samples, so
// the music is composed afresh and must hash the same.
TEST(Regeneration, ASecondRunGivesTheSameArchiveAndLauncherContainer) {
    fs::path archive = scratch("Zumaro.zob"), gtz = scratch("launcher.gtz"),
             cpp = scratch("launcher.cpp");
    std::string run = std::string(MEDIAGEN_PROGRAM) + " archive '" + archive.string() +
                      "' --cache '" + MEDIAGEN_DIR + "' > /dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(media_test::readFile(archive.string()), media_test::readFile(ZUMARO_ARCHIVE_FILE));
    run = std::string(MEDIAGEN_PROGRAM) + " launcher '" + gtz.string() + "' '" + cpp.string() +
          "' > /dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::vector<uint8_t> again = media_test::readFile(gtz.string());
    platform::ResourceBytes built = platform::findResource("GTZ", 131);
    EXPECT_EQ(again, std::vector<uint8_t>(built.data, built.data + built.size));
    fs::remove_all(archive.parent_path());
}

} // namespace
