// Ghost: bolts traced against a small scene of our own, sparks bouncing in a fixed pool, the
// inset windows and side bars at their cues, the release, and the captured frames of Cils and
// Ghost across their whole time.

#include "data/archive_manager.h"
#include "effects/layer2d.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/screen_quad.h"
#include "platform/gl_table.h"
#include "scenes/cils/cils.h"
#include "scenes/ghost/ghost.h"
#include "scenes/ghost/inset_window.h"
#include "scenes/ghost/lightning_field.h"
#include "scenes/ghost/side_bars.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A started engine with a scene holding a pipe: one vertex at the origin, so every bolt leaves
// straight up; optionally a ceiling facing down at height 30 that the first step must cross.
class BoltTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        useGlTable(nullGlTable());
        seedShowRand(1);
        scene = new Scene;
        pipe = addObject("tuyau", {{0, 0, 0}});
        sparks = new SparkPool(material, quad);
    }
    void TearDown() override {
        delete sparks;
        delete scene;
        stopEngine();
    }

    SceneObject* addObject(const char* name, std::vector<Vec3> points) {
        auto* object = new SceneObject;
        object->name = name;
        object->localMatrix = object->worldMatrix = identityMatrix();
        const uint32_t n = static_cast<uint32_t>(points.size());
        object->allocateMesh(n, n, n / 3);
        for (uint32_t i = 0; i < n; ++i) {
            object->vertices[i].position = points[i];
            object->corners[i].vertex = &object->vertices[i];
        }
        for (uint32_t i = 0; i < object->faceCorners.size(); ++i)
            object->faceCorners[i] = &object->corners[i];
        object->prepareMesh();
        scene->addObject(object);
        return object;
    }
    void addCeiling() {
        addObject("plafond", {{-3000, 30, -3000}, {-3000, 30, 6000}, {6000, 30, -3000}});
    }

    Material material{"partMat"};
    ScreenQuad quad{&material, 0};
    Scene* scene = nullptr;
    SceneObject* pipe = nullptr;
    SparkPool* sparks = nullptr;
};

TEST_F(BoltTest, AFirstStepThatStrikesGivesAPathOfTwoKeys) {
    addCeiling();
    LightningBolt bolt(*scene, material);
    bolt.start(*scene, *pipe, *sparks);
    EXPECT_EQ(bolt.keyPath.track->keyCount(), 2u);
    EXPECT_NEAR(bolt.path[0].y, 0.0f, 1e-4f);
    EXPECT_NEAR(bolt.path[kBoltRings - 1].y, 30.0f, 1e-3f) << "the path ends on the ceiling";
    EXPECT_GE(sparks->liveCount(), 15);
    EXPECT_LE(sparks->liveCount(), 54);
    EXPECT_FLOAT_EQ(bolt.intensity, 1.0f);
    EXPECT_GE(bolt.brightness, 0.5f);
    EXPECT_LT(bolt.intensitySpeed, -0.99f); // dies within 0.5 to 1 s
    EXPECT_GT(bolt.intensitySpeed, -2.01f);
    // the ribbon: rings of four around the path, two crossed quads per step
    EXPECT_EQ(bolt.mesh->vertices.size(), 124u);
    EXPECT_EQ(bolt.mesh->faces.size(), 60u);
    EXPECT_EQ(bolt.mesh->options & kOptionSolid, 0u) << "a bolt stops no other bolt or spark";
}

TEST_F(BoltTest, APathThatStrikesNothingEndsWhereItLeavesTheRoom) {
    LightningBolt bolt(*scene, material);
    bolt.start(*scene, *pipe, *sparks);
    const uint32_t keys = bolt.keyPath.track->keyCount();
    EXPECT_GT(keys, 10u);
    const Vec3 end = bolt.path[kBoltRings - 1];
    EXPECT_GT(end.y, 1600.0f);
    EXPECT_LT(end.y, 1600.0f + 110.0f + 60.0f) << "one step past the edge at most";
    // it dies out over the frames, and says so
    int frames = 0;
    while (bolt.update(0.0f, 1.0f / 30.0f))
        ++frames;
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 30);
    EXPECT_EQ(bolt.mesh->faces[0].litColour.a, 0.0f);
}

TEST_F(BoltTest, SparksBounceOffFacesAndThePoolNeverGrows) {
    addCeiling();
    sparks->emit(1, {0, 0, 0}, {0, 1, 0});
    Spark& spark = *sparks->liveList;
    spark.velocity = {0, 400, 0};
    spark.toggle = 0;
    sparks->update(*scene, 0.1f); // rises through the ceiling: stopped on it and turned back
    EXPECT_NEAR(spark.position.y, 30.0f, 1e-3f);
    EXPECT_NEAR(spark.velocity.y, -(400.0f - 52.5f) * 0.5f, 1e-2f);
    EXPECT_EQ(spark.previous.y, 0.0f);
    sparks->update(*scene, 0.1f); // the tail is kept for a second frame
    EXPECT_EQ(spark.previous.y, 0.0f);
    sparks->update(*scene, 0.1f);
    EXPECT_LT(spark.previous.y, 30.0f);
    EXPECT_GT(spark.previous.y, 0.0f);

    sparks->emit(500, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(sparks->liveCount(), kSparkCount);
    sparks->emit(10, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(sparks->liveCount(), kSparkCount) << "an empty pool adds nothing";
    sparks->update(*scene, 4.0f); // every life is at most 3.5 s
    EXPECT_EQ(sparks->liveCount(), 0);
}

TEST_F(BoltTest, WithoutTheLightningMaterialOrAPipeThereAreNoBolts) {
    ASSERT_TRUE(archiveManager()->openArchive(ZUMARO_ARCHIVE));
    {
        LightningField field(*scene); // a pipe, but no material "Eclair"
        EXPECT_TRUE(field.bolts.empty());
        EXPECT_EQ(field.pipes.size(), 1u);
        EXPECT_EQ(pipe->environmentMap, 1u);
        field.update(1.0f, 0.04f);
        field.draw();
    }
    scene->findOrCreateMaterial("eclair");
    pipe->vertices.clear(); // a pipe without vertices throws nothing
    LightningField field(*scene);
    EXPECT_NE(field.lightning, nullptr) << "found whatever its case";
    EXPECT_TRUE(field.pipes.empty());
    EXPECT_TRUE(field.bolts.empty());
}

TEST(Ghost, WindowsAndBarsComeAtTheirCuesAndEverythingIsFreed) {
    struct WindowCase {
        double time;
        int32_t bottom;
        float centreY;
    };
    // 640 x 480: each window 239 pixels wide at the right, a third of the height tall
    const WindowCase cases[] = {
        {98.11, 153, 360.49998f}, {105.21, 162, 170.99998f}, {110.21, 148, 202.49998f}};
    {
        Show show;
        show.play(10.0, 96.3, {{0.2, 96.0}});
        ASSERT_NE(ghostScene(), nullptr);
        EXPECT_TRUE(ghostSideBars()->layers[0]->hidden()) << "no bars before the first window";
        EXPECT_EQ(ghostLightning()->bolts.size(), static_cast<size_t>(kBoltCount));
        size_t count = 0;
        for (const WindowCase& c : cases) {
            show.play(30.0, c.time - 0.05);
            EXPECT_EQ(ghostWindows().size(), count) << c.time;
            show.play(30.0, c.time + 0.05);
            ASSERT_EQ(ghostWindows().size(), ++count) << c.time;
            const InsetWindow& newest = *ghostWindows().front();
            EXPECT_TRUE(newest.opening);
            const Viewport& v = newest.camera.viewport;
            EXPECT_EQ(v.right, 239);
            EXPECT_EQ(v.bottom, c.bottom) << c.time;
            EXPECT_FLOAT_EQ(v.centreX, 479.5f);
            EXPECT_NEAR(v.centreY, c.centreY, 1e-3f) << c.time;
            EXPECT_EQ(&newest.camera, ghostScene()->findCamera("Camera02"));
            if (count == 1) {
                EXPECT_FALSE(ghostSideBars()->layers[9]->hidden());
                show.play(30.0, c.time + 4.1);
                EXPECT_TRUE(ghostSideBars()->faded) << "4 s after the first window";
                show.play(30.0, c.time + 5.2);
                EXPECT_EQ(ghostSideBars()->layers[4]->alpha, 0.0f);
                EXPECT_TRUE(newest.closed()) << "opened 1 s, shown 3 s";
            }
        }
        EXPECT_EQ(ghostScene()->currentCamera, ghostScene()->findCamera("Camera01"));
        show.play(30.0, 108.0);
    } // escape: the end-of-show releases run here
    EXPECT_EQ(ghostScene(), nullptr);
    EXPECT_EQ(ghostLightning(), nullptr);
    EXPECT_EQ(ghostSideBars(), nullptr);
    EXPECT_TRUE(ghostWindows().empty());
    EXPECT_FALSE(ghostState().setUp);
}

TEST(Ghost, EscapeWhileGhostRunsInsideCilsFreesBoth) {
    {
        Show show;
        show.play(10.0, 94.0, {{0.2, 93.0}});
        ASSERT_NE(ghostLightning(), nullptr);
        ASSERT_NE(cilsLashes(), nullptr);
    }
    EXPECT_EQ(ghostLightning(), nullptr);
    EXPECT_EQ(ghostScene(), nullptr);
    EXPECT_EQ(cilsLashes(), nullptr);
    EXPECT_EQ(cilsScene(), nullptr);
}

TEST(Ghost, CapturedFramesShowTheLashesThenTheLightningRoom) {
    const CapturedShow capture("cils-ghost-capture", 2, 85.5, 111.6);
    ASSERT_TRUE(capture.ran());
    // the lashes under Oeil, Cils alone, Ghost under Cils, Ghost alone, each window
    std::vector<uint8_t> previous, current;
    for (double t : {85.5, 88.0, 91.0, 94.0, 97.0, 99.0, 103.0, 106.0, 111.0}) {
        EXPECT_GT(capture.meanBrightness(t, current), 8.0) << t;
        EXPECT_NE(current, previous) << t;
        previous.swap(current);
    }
}

} // namespace
