/*
 * Runs the gtz command-line tool as a separate process on a scratch directory and judges it by its
 * exit code and the files it leaves. The expected codes are 0 for success, 1 for input that it
 * refuses and 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the contents are written out
    // before the tool runs.
    std::ofstream(path, std::ios::binary) << contents;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under `root`, by its path relative to `root`.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        // Directories are left out, so an empty one does not show in a comparison and needs its
        // own check.
        if (item.is_regular_file()) {
            files[fs::relative(item.path(), root).string()] = readFile(item.path());
        }
    }
    return files;
}

int gtz(const std::string& arguments) {
    // The shell splits the arguments at spaces, so paths must not contain them.
    const std::string command = std::string(GTZ_TOOL) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // `system` returns a wait status, not the exit code itself. A tool that was killed by a signal
    // gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GtzTool : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        root_ = fs::temp_directory_path() / ("gtz-tool-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(GtzTool, PackExtractReproducesEveryByte) {
    std::mt19937 random(3);
    std::string noise(100000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const fs::path in = root_ / "in";
    writeFile(in / "Datas/Front/skin.jpg", noise);
    writeFile(in / "Datas/Front/mask.raw", std::string(172800, '\xFF'));
    writeFile(in / "Datas/meshes/Cils/Fond.txm", "Open Fond.jpg\r\n");
    writeFile(in / "Datas/meshes/Cils/empty", "");
    writeFile(in / "Other/deep/er/still/x.bin", std::string(300, '\0') + noise.substr(0, 7));
    fs::create_directories(in / "Datas/nothing");
    const std::string archive = (root_ / "t.zob").string();

    ASSERT_EQ(gtz("pack " + in.string() + " " + archive), 0);
    EXPECT_EQ(gtz("list " + archive), 0);
    ASSERT_EQ(gtz("extract " + archive + " " + (root_ / "out").string()), 0);
    EXPECT_EQ(snapshot(root_ / "out"), snapshot(in));
    EXPECT_TRUE(fs::is_directory(root_ / "out/Datas/nothing"));

    // Packing is repeatable: the same tree gives the same bytes.
    ASSERT_EQ(gtz("pack " + in.string() + " " + archive + "2"), 0);
    EXPECT_EQ(readFile(archive), readFile(archive + "2"));

    // A damaged container is reported, not unpacked.
    const std::string whole = readFile(archive);
    // Drops the last byte, which is enough for both `list` and `extract` to fail.
    writeFile(archive, whole.substr(0, whole.size() - 1));
    EXPECT_EQ(gtz("list " + archive), 1);
    EXPECT_EQ(gtz("extract " + archive + " " + (root_ / "out2").string()), 1);
}

TEST_F(GtzTool, RefusesFilesAtTheTopLevelAndBadArguments) {
    writeFile(root_ / "in/loose.txt", "x");
    EXPECT_EQ(gtz("pack " + (root_ / "in").string() + " " + (root_ / "t.zob").string()), 1);
    EXPECT_EQ(gtz("list"), 2);
    EXPECT_EQ(gtz("unpack a b"), 2);
}

} // namespace
