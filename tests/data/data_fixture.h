/*
 * Gives each test a private working directory and a started data state, then undoes both. Relative
 * paths used by a test therefore land in root_ and vanish with it.
 */
#pragma once

#include "data/archive_manager.h"
#include "data/data_state.h"
#include "tests/data/gtz_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

// A fresh engine data state in an empty working directory of its own, with an archive
// manager that holds `container` once openContainer() is called.
class DataFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        // Process id and test name keep concurrently running test processes apart.
        root_ = std::filesystem::temp_directory_path() /
                ("zumaro-data-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::current_path(root_);
        startDataFiles();
    }
    void TearDown() override {
        stopDataFiles();
        // The working directory is restored before the tree containing it is deleted.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
    }

    void openContainer(const std::vector<gtz::PackDirectory>& tree) {
        // The packed bytes live in a member so they outlast this call.
        container_ = gtz::writeContainer(tree);
        ByteSource stream(container_.data(), container_.size());
        ASSERT_EQ(archiveManager()->openFromMemory(stream), 1);
    }

    // The path "a/b.bin" creates "a" first, while a bare "b.bin" has no parent to create. The
    // temporary stream closes within the statement, so the file is complete on return.
    static void writeDiskFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    std::filesystem::path previous_;
    std::filesystem::path root_;
    std::vector<uint8_t> container_;
};
