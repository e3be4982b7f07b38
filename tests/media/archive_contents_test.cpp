#include "tests/media/media_fixture.h"

#include "data/archive_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

enum class Kind { Texture, Words, OwnPicture, Scene, Materials, Music };

struct ArchiveFile {
    const char* path;
    Kind kind;
};

// Every file the show reads from "Zumaro.zob" for the overlays, Nebuleuse and the music,
// spelled as the show asks for it.
const ArchiveFile kFiles[] = {
    {"Datas\\2d\\BruitPeloche.jpg", Kind::Texture},
    {"Datas\\2d\\GPic1.jpg", Kind::Texture},
    {"Datas\\meshes\\nebuleuse\\sc1.u3d", Kind::Scene},
    {"Datas\\meshes\\nebuleuse\\sc1.txm", Kind::Materials},
    {"Datas\\meshes\\nebuleuse\\particul.jpg", Kind::Texture},
    {"Datas\\meshes\\nebuleuse\\Exparticul.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\nebuleuse\\nebu lettres.jpg", Kind::Words},
    {"Datas\\meshes\\nebuleuse\\nebu lettres1.jpg", Kind::Words},
    {"Datas\\meshes\\nebuleuse\\nebu lettres2.jpg", Kind::Words},
    {"Datas/zic/zumaro.mp3", Kind::Music},
};

bool powerOfTwo(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

class Archive : public ::testing::Test {
  protected:
    // A started engine (its archive manager, renderer and texture cache) with our archive open.
    void SetUp() override {
        startEngine(640, 480);
        ASSERT_NE(archiveManager(), nullptr);
        ASSERT_EQ(archiveManager()->openArchive(ZUMARO_ARCHIVE_FILE), 1);
    }
    void TearDown() override { stopEngine(); }
};

TEST_F(Archive, HoldsEveryFileAndEachPictureDecodes) {
    for (const ArchiveFile& f : kFiles) {
        const std::vector<uint8_t>* bytes = archiveManager()->fileBytes(f.path);
        ASSERT_NE(bytes, nullptr) << f.path;
        ASSERT_FALSE(bytes->empty()) << f.path;
        if (f.kind != Kind::Texture && f.kind != Kind::Words && f.kind != Kind::OwnPicture)
            continue;
        media_test::PictureSize size = media_test::decodePicture(*bytes);
        EXPECT_TRUE(size.decoded) << f.path;
        if (f.kind == Kind::Texture || f.kind == Kind::Words) {
            EXPECT_TRUE(powerOfTwo(size.width) && powerOfTwo(size.height)) << f.path;
        }
        if (f.kind == Kind::Words) {
            EXPECT_EQ(size.width, 512u) << f.path;
            EXPECT_EQ(size.height, 128u) << f.path;
        }
    }
}

TEST_F(Archive, DirectorySpellingsOfTheShowReachTheSameFiles) {
    // The show writes some directories in other cases; the lookup ignores case.
    EXPECT_NE(archiveManager()->fileBytes("DATAS\\Meshes\\Nebuleuse\\SC1.U3D"), nullptr);
    EXPECT_NE(archiveManager()->fileBytes("Datas\\zic\\zumaro.mp3"), nullptr);
}

// Nebuleuse's scene and materials load with the engine's own loaders, and its camera keeps
// the nebula's centre on screen, in front of it, for the whole scene.
TEST_F(Archive, NebuleuseSceneLoadsAndItsCameraFilmsTheNebula) {
    Scene scene;
    ASSERT_EQ(scene.loadScene("Datas\\meshes\\nebuleuse\\sc1.u3d"), 1);
    ASSERT_EQ(scene.loadMaterials("Datas\\meshes\\nebuleuse\\sc1.txm", 34), 1);
    for (const char* name : {"Ciel", "Planete"}) {
        Material* m = scene.findMaterial(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_NE(m->texture1, nullptr) << name;
    }
    ASSERT_NE(scene.currentCamera, nullptr);
    Camera& camera = *scene.currentCamera;
    const Vec3 centre{800, 3895, -2033};
    constexpr int kSceneFrames = 918, kStep = 17;
    float first = 0, last = 0;
    for (int frame = 0; frame <= kSceneFrames; frame += kStep) {
        camera.update(frame == 0 ? 0.0f : float(kStep));
        camera.prepareView();
        Vec3 d{centre.x - camera.eye.x, centre.y - camera.eye.y, centre.z - camera.eye.z};
        auto dotRow = [&](Vec3 r) { return d.x * r.x + d.y * r.y + d.z * r.z; };
        float w = dotRow(camera.forwardRow());
        ASSERT_GT(w, kNearDepth) << "frame " << frame;
        EXPECT_LT(std::fabs(dotRow(camera.rightRow()) / w), 0.2f) << "frame " << frame;
        EXPECT_LT(std::fabs(dotRow(camera.upRow()) / w), 0.2f) << "frame " << frame;
        float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (frame == 0) first = distance;
        last = distance;
    }
    EXPECT_LT(last, first * 0.6f); // it closes in
}

} // namespace
