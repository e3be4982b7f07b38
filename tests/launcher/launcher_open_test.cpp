// The launcher's "read me", "nfo" and web buttons: the desktop's opener gets the address or
// the text's file; with no opener on the machine the viewer is told what could not be opened.

#include "app/launcher_open.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// PATH set to one empty folder of its own, where a stand-in xdg-open may be put, for the life
// of the fixture.
class DesktopOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zumaro-opener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", folder.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        std::remove((folder + "/xdg-open").c_str());
        std::remove(record().c_str());
        rmdir(folder.c_str());
    }
    std::string record() const { return folder + "/opened"; }
    // An xdg-open that writes its one argument down.
    void installOpener() const {
        const std::string script = folder + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s' \"$1\" > " << record()
                              << ".part && mv " << record() << ".part " << record() << "\n";
        chmod(script.c_str(), 0755);
    }
    // What the stand-in was given, once it has run (it runs on its own).
    std::string opened() const {
        for (int tries = 0; tries < 500; ++tries) {
            std::ifstream in(record());
            if (in) return std::string(std::istreambuf_iterator<char>(in), {});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(never opened)";
    }

    std::string folder, savedPath;
};

struct Request {
    LauncherRequest::Kind kind;
    const char* target;
};

const Request kRequests[] = {
    {LauncherRequest::OpenPage, "http://www.brelune.example.org/zumaro/"},
    {LauncherRequest::OpenText, "pouet.txt"},
};

TEST_F(DesktopOpener, WithoutAnOpenerTheViewerIsToldWhatCouldNotBeOpened) {
    for (const Request& r : kRequests) {
        testing::internal::CaptureStderr();
        openForViewer({r.kind, r.target});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(r.target), std::string::npos) << said;
        EXPECT_NE(said.find("xdg-open"), std::string::npos) << said;
    }
    testing::internal::CaptureStderr();
    openForViewer({LauncherRequest::Start, nullptr});
    openForViewer({LauncherRequest::None, nullptr});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing to open, nothing to say";
}

TEST_F(DesktopOpener, TheOpenerGetsTheAddressOrTheTextsFileAndNothingIsSaid) {
    installOpener();
    for (const Request& r : kRequests) {
        std::remove(record().c_str());
        testing::internal::CaptureStderr();
        openForViewer({r.kind, r.target});
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string got = opened();
        EXPECT_EQ(said, "");
        // a text is looked for beside the program, so its path ends with its name
        EXPECT_GE(got.size(), std::string(r.target).size());
        EXPECT_EQ(got.substr(got.size() - std::string(r.target).size()), r.target) << got;
    }
}

} // namespace
