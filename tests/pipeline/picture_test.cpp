// End-to-end pictures: the written test scene drawn by the engine into a real GL context
// (Mesa's software rasteriser, SDL's offscreen driver), compared with committed pictures
// within one step per channel. A missing or different picture is written next to the test
// as "actual_<name>.png" to look at.

#include "app/gl_setup.h"
#include "app/picture.h"
#include "app/png_file.h"
#include "data/texture_cache.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/frame.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tests/pipeline/picture_scene.h"
#include "tests/pipeline/png_read.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kTolerance = 1;

std::string expectedDir() { return PIPELINE_EXPECTED_DIR; }

// ctest runs each case in a process of its own, side by side: each writes the scene into a
// folder of its own, so that none reads a file another is writing.
std::string sceneDir() { return "picture_scene_" + std::to_string(::getpid()); }

// Channels that differ by more than the tolerance.
int differingChannels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += std::abs(a[i] - b[i]) > kTolerance;
    return count;
}

class PictureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::startPlatform()) << platform::lastError();
        ASSERT_TRUE(platform::createWindow({"pipeline", kWidth, kHeight, 32, 32}))
            << platform::lastError();
        startEngine(kWidth, kHeight);
        setUpShowGl(kWidth, kHeight);
        std::filesystem::create_directory(sceneDir());
        ASSERT_TRUE(writePictureScene(sceneDir()));
    }
    static void TearDownTestSuite() {
        tearDownShowGl();
        stopEngine();
        platform::destroyWindow();
        std::filesystem::remove_all(sceneDir());
    }

    void expectPicture(const std::string& name) {
        std::vector<uint8_t> rgba, rgb;
        readPicture(kWidth, kHeight, rgba, rgb);
        std::vector<uint8_t> expected;
        int width = 0, height = 0;
        const bool found = readPngRgb(expectedDir() + name + ".png", expected, width, height);
        const bool same =
            found && width == kWidth && height == kHeight && differingChannels(rgb, expected) == 0;
        if (!same) writePng(("actual_" + name + ".png").c_str(), rgb.data(), kWidth, kHeight);
        ASSERT_TRUE(found) << "no expected picture " << expectedDir() << name << ".png";
        EXPECT_TRUE(same) << name << ": " << differingChannels(rgb, expected)
                          << " channels differ; see actual_" << name << ".png";
    }

    // Loads the scene, then draws `frames` one-frame updates, keeping the last picture.
    std::unique_ptr<Scene> playedScene(int frames, const char* camera = nullptr) {
        auto scene = std::make_unique<Scene>();
        EXPECT_EQ(scene->loadScene((sceneDir() + "/pipeline_scene.u3d").c_str()), 1);
        EXPECT_EQ(scene->loadMaterials((sceneDir() + "/pipeline_scene.txm").c_str(), 34), 1);
        textureCache().uploadAll();
        scene->selectCamera(camera ? camera : "Camera01");
        for (int i = 0; i < frames; ++i) {
            clearFrame();
            scene->update(i == 0 ? 0.0f : 1.0f);
        }
        return scene;
    }
};

TEST_F(PictureTest, FirstFrame) {
    auto scene = playedScene(1);
    expectPicture("scene_frame0");
}

TEST_F(PictureTest, AnimatedFrame) {
    auto scene = playedScene(21);
    expectPicture("scene_frame20");
}

TEST_F(PictureTest, SecondCamera) {
    auto scene = playedScene(1, "Camera02");
    expectPicture("scene_camera02");
}

} // namespace
