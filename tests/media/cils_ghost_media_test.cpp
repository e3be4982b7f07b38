// Cils' and Ghost's files in the generated archive, asked for as the scenes spell them, read
// back with the show's loaders: pictures and masks the right shape, the room the lightning
// needs (named cameras, pipes, the welded figure, the lightning material, a floor).

#include "tests/media/media_fixture.h"

#include "data/archive_manager.h"
#include "engine/edge_list.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

bool powerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

class CilsGhostMedia : public ::testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        ASSERT_EQ(archiveManager()->openArchive(ZUMARO_ARCHIVE_FILE), 1);
    }
    void TearDown() override { stopEngine(); }
};

TEST_F(CilsGhostMedia, EveryPictureTheScenesAskForDecodesAsATexture) {
    const char* const pictures[] = {
        "Datas\\meshes\\cils\\parti.jpg",     "Datas\\meshes\\Cils\\Fond.jpg",
        "Datas\\meshes\\Cils\\mapmul.jpg",    "Datas\\meshes\\cils\\carotus.jpg",
        "Datas\\Meshes\\Cils\\salvation.jpg", "Datas\\Meshes\\Cils\\Temptation.jpg",
        "Datas\\Meshes\\Cils\\Disinfo.jpg",   "Datas\\Meshes\\Cils\\Testi.jpg",
        "Datas\\Meshes\\Cils\\Textebas.jpg",  "Datas\\meshes\\Ghost\\particul.jpg",
        "Datas\\meshes\\Ghost\\Rond.jpg",     "Datas\\meshes\\Ghost\\BarreV.jpg",
        "Datas\\meshes\\Ghost\\BarreH.jpg",
    };
    for (const char* path : pictures) {
        const std::vector<uint8_t>* bytes = archiveManager()->fileBytes(path);
        ASSERT_NE(bytes, nullptr) << path;
        const media_test::PictureSize size = media_test::decodePicture(*bytes);
        EXPECT_TRUE(size.decoded) << path;
        EXPECT_TRUE(powerOfTwo(size.width) && powerOfTwo(size.height)) << path;
        if (std::string(path).find("Textebas") != std::string::npos) {
            const std::vector<uint8_t>* mask =
                archiveManager()->fileBytes("Datas\\Meshes\\Cils\\Textebas.raw");
            ASSERT_NE(mask, nullptr);
            EXPECT_EQ(mask->size(), size.width * size.height) << "one byte a pixel";
        }
    }
}

// The drifting words and the side bars are added over the scene: black around their ink is
// what leaves the lashes and the room visible around them (not dark boxes).
TEST_F(CilsGhostMedia, AddedLabelsAreBlackAroundTheirInk) {
    constexpr int kDarkest = 16, kInked = 128; // of 255, with the JPEG's noise
    const char* const pictures[] = {
        "Datas\\Meshes\\Cils\\salvation.jpg", "Datas\\Meshes\\Cils\\Temptation.jpg",
        "Datas\\Meshes\\Cils\\Disinfo.jpg",   "Datas\\Meshes\\Cils\\Testi.jpg",
        "Datas\\meshes\\Ghost\\Rond.jpg",     "Datas\\meshes\\Ghost\\BarreV.jpg",
        "Datas\\meshes\\Ghost\\BarreH.jpg",
    };
    for (const char* path : pictures) {
        const media_test::PictureSize p =
            media_test::decodePicture(*archiveManager()->fileBytes(path));
        ASSERT_TRUE(p.decoded) << path;
        // the corners, where a plate or a rim would show (a bar's lit ends reach the edge)
        int corners = 0, brightest = 0;
        for (uint32_t y = 0; y < p.height; ++y)
            for (uint32_t x = 0; x < p.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int v = p.rgb[(size_t(y) * p.width + x) * 3 + c];
                    brightest = std::max(brightest, v);
                    if ((x == 0 || x + 1 == p.width) && (y == 0 || y + 1 == p.height))
                        corners = std::max(corners, v);
                }
        EXPECT_LE(corners, kDarkest) << path << ": it would show as a box";
        EXPECT_GE(brightest, kInked) << path << ": no ink";
    }
}

TEST_F(CilsGhostMedia, TheLightningRoomHasWhatTheSceneLooksUp) {
    Scene scene;
    ASSERT_EQ(scene.loadScene("Datas\\meshes\\Ghost\\Gis13.u3d"), 1);
    ASSERT_EQ(scene.loadMaterials("Datas\\meshes\\Ghost\\gis02.txm", 34), 1);
    EXPECT_NE(scene.findCamera("Camera01"), nullptr);
    EXPECT_NE(scene.findCamera("Camera02"), nullptr);

    Material* lightning = nullptr;
    for (Material* m = scene.materials; m; m = m->next)
        if (strcasecmp(m->name.c_str(), "Eclair") == 0) lightning = m;
    ASSERT_NE(lightning, nullptr);
    EXPECT_NE(lightning->texture1, nullptr);
    EXPECT_EQ(lightning->blendMode, kBlendAlphaAdd);

    int pipes = 0;
    SceneObject* body = nullptr;
    float lowest = 1e9f;
    for (SceneObject* o = scene.objects; o; o = o->nextSibling) {
        if (o->name.rfind("tuyau", 0) == 0 && !o->vertices.empty()) ++pipes;
        if (o->name == "corps") body = o;
        for (const Vertex& v : o->vertices) {
            const Vec3 p = transformPoint(o->worldMatrix, v.position);
            for (float c : {p.x, p.y, p.z})
                EXPECT_LE(std::fabs(c), 1600.0f) << o->name << ": the bolts' room";
            lowest = std::fmin(lowest, p.y);
        }
    }
    EXPECT_GE(pipes, 1);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->faces[0].material, nullptr);
    // welded and closed: every flagged edge of the figure has the face beyond it
    EdgeList* edges = buildEdgeList(*body);
    EXPECT_GT(edges->edges.size(), 100u);
    for (const Edge& e : edges->edges)
        EXPECT_NE(e.neighbour, nullptr);
    delete edges;
    // the sparks land on a floor: something at the bottom of the room is hit from above
    Vec3 q{-900.0f, lowest - 10.0f, -300.0f};
    SegmentHit hit;
    EXPECT_EQ(scene.segmentHits({-900.0f, lowest + 200.0f, -300.0f}, q, hit), 1);
    EXPECT_NEAR(q.y, lowest, 20.0f);
}

} // namespace
