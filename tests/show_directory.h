#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// The working directory of a test that plays the show: a fresh folder of the test's own under
// the system's temporary one, the show's archive (`archive`) linked in, entered while the
// object lives and removed after. Named after the test and the process: a death test's child
// runs the test again beside its parent, and other checkouts' suites run beside this one.
class ShowDirectory {
  public:
    ShowDirectory(const std::string& prefix, const std::filesystem::path& archive)
        : home_(std::filesystem::current_path()),
          dir_(std::filesystem::temp_directory_path() /
               (prefix + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::create_symlink(archive, dir_ / "Zumaro.zob");
        std::filesystem::current_path(dir_);
    }
    ~ShowDirectory() {
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }
    ShowDirectory(const ShowDirectory&) = delete;
    ShowDirectory& operator=(const ShowDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path home_;
    std::filesystem::path dir_;
};
