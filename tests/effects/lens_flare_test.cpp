// The lens flare against a small scene: a camera 1000 units from the light "MainL", looking at
// it, a wall half-way that can be switched into the segment tests, and a pebble that covers only
// the point left of the light.

#include "effects/lens_flare.h"
#include "engine/scene.h"
#include "tests/effects/effect_fixture.h"
#include "tests/engine/engine_fixture.h"

#include <memory>

namespace {

constexpr int kAllParts = 1 + kFlareSamples + kFlareGhosts; // glow, streaks, ghosts

class LensFlareTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        u3d::U3dFile file;
        u3d::U3dCamera& camera = file.cameras.emplace_back();
        camera.eye = {0, 0, -1000};
        camera.target = {0, 0, 0};
        camera.fov = 90;
        u3d::U3dLight& light = file.lights.emplace_back();
        light.name = "MainL";
        // the wall's centre is off the line of sight, which would run along its faces' diagonal
        for (auto [name, half, x] : {std::tuple{"Wall", 100.0f, 3.0f}, {"Pebble", 6.0f, -16.0f}}) {
            u3d::U3dObject box = u3d::makeBox(name, half, u3d::kDefaultMaterialIndex);
            box.positionKeys = {key3(0, x, 0, -500)};
            box.rotationKeys = {u3d::Key4{}};
            file.objects.push_back(box);
        }
        scene = std::make_unique<Scene>();
        ASSERT_EQ(loadFile(*scene, file), 1);
        scene->buildRayTreesAll();
        scene->update(0.0f);
        wall = scene->findObject("Wall");
        pebble = scene->findObject("Pebble");
        solid(wall, false);
        solid(pebble, false);
        flare = std::make_unique<LensFlare>(*scene, "MainL");
    }
    void TearDown() override {
        flare.reset();
        scene.reset();
        EffectTest::TearDown();
    }

    static void solid(SceneObject* object, bool on) {
        if (on) {
            object->options |= kOptionSolid;
        } else {
            object->options &= ~kOptionSolid;
        }
    }
    // One frame of the flare; the number of its parts drawn.
    int frame() {
        clearRecordedCalls();
        flare->update();
        return batchesOf("GL_TRIANGLES");
    }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<LensFlare> flare;
    SceneObject* wall = nullptr;
    SceneObject* pebble = nullptr;
};

TEST_F(LensFlareTest, AClearLightShowsEveryPartCentredOnIt) {
    EXPECT_EQ(frame(), kAllParts);
    EXPECT_FLOAT_EQ(flare->lightX, 0.5f);
    EXPECT_FLOAT_EQ(flare->lightY, 0.5f);
    EXPECT_EQ(flare->centreTarget, 1.0f);
    for (float target : flare->sampleTarget)
        EXPECT_EQ(target, 1.0f);
}

TEST_F(LensFlareTest, CoveredPartsFadeOutSmoothlyAndComeBack) {
    frame();
    solid(wall, true);
    frame(); // measures the cover; what is drawn still eases from the previous measure
    EXPECT_EQ(flare->centreTarget, 0.0f);
    EXPECT_EQ(flare->centreVisibility, 1.0f);
    float centre = 1.0f, sample = 1.0f;
    for (int i = 0; i < 4; ++i) {
        frame();
        centre /= 2;           // half the gap each frame for the light itself
        sample *= 2.0f / 3.0f; // a third for the samples
        EXPECT_FLOAT_EQ(flare->centreVisibility, centre) << i;
        EXPECT_NEAR(flare->sampleVisibility[5], sample, 1e-6f) << i;
    }
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(frame(), kFlareGhosts) << "only the ghosts are left, nearly transparent";
    solid(wall, false);
    frame();
    frame();
    EXPECT_GT(flare->centreVisibility, 0.4f);
    EXPECT_LT(flare->sampleVisibility[0], 0.5f) << "the streaks come back more slowly";
}

TEST_F(LensFlareTest, OnlyTheStreakWhoseSampleIsHiddenFadesOut) {
    solid(pebble, true);
    for (int i = 0; i < 12; ++i)
        frame();
    EXPECT_EQ(flare->sampleTarget[0], 0.0f) << "the point left of the light";
    for (int i = 1; i < kFlareSamples; ++i)
        EXPECT_EQ(flare->sampleTarget[i], 1.0f) << i;
    EXPECT_EQ(flare->centreTarget, 1.0f);
    EXPECT_EQ(frame(), kAllParts - 1);
}

TEST_F(LensFlareTest, BehindTheCameraNothingIsDrawnAndThePartsFadeBackIn) {
    frame();
    Camera& camera = *scene->currentCamera;
    camera.target = {0, 0, -2000}; // looking away
    camera.prepareView();
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(flare->centreTarget, 0.0f);
    for (float target : flare->sampleTarget)
        EXPECT_EQ(target, 0.0f);
    frame();
    camera.target = {0, 0, 0};
    camera.prepareView();
    frame();
    frame();
    EXPECT_GT(flare->centreVisibility, 0.1f);
    EXPECT_LT(flare->centreVisibility, 0.9f) << "no pop back to full";
}

TEST_F(LensFlareTest, GhostsLineUpThroughTheScreenCentreWithAJitteredScale) {
    // the light off centre: left of the screen centre and above it
    Camera& camera = *scene->currentCamera;
    camera.target = {150, -100, 0};
    camera.prepareView();
    flare->update();
    const float ax = 0.5f - flare->lightX, ay = 0.5f - flare->lightY;
    ASSERT_GT(ax, 0.0f);
    const float along[kFlareGhosts] = {2.0f, 1.0f, 3.0f, -1.5f, -1.2f};
    for (int i = 0; i < kFlareGhosts; ++i) {
        const Layer2D& ghost = flare->ghosts[i];
        EXPECT_NEAR(ghost.x, flare->lightX + along[i] * ax, 1e-6f) << i;
        EXPECT_NEAR(ghost.y, flare->lightY + along[i] * ay, 1e-6f) << i;
    }
    const float scale = flare->ghosts[1].scaleX;
    flare->update();
    EXPECT_NE(flare->ghosts[1].scaleX, scale);
    EXPECT_NEAR(flare->ghosts[1].scaleX, scale, 0.05f);
}

TEST_F(LensFlareTest, ASceneWithoutTheLightEndsTheProgramWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LensFlare(*scene, "NoSuchLight"), testing::ExitedWithCode(255),
                "no light \"NoSuchLight\"");
}

} // namespace
