#include "tests/media/media_fixture.h"

#include "data/archive_manager.h"
#include "data/texture.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

enum class Kind { Texture, Words, OwnPicture, Scene, Materials, Music, Mask };

struct ArchiveFile {
    const char* path;
    Kind kind;
    uint32_t width = 0, height = 0; // the size the show assumes (Words), or a mask's picture's
};

// Every file the show reads from "Zumaro.zob" for the overlays, Nebuleuse, Neurones and the
// music, spelled as the show asks for it.
const ArchiveFile kFiles[] = {
    {"Datas\\2d\\BruitPeloche.jpg", Kind::Texture},
    {"Datas\\2d\\GPic1.jpg", Kind::Texture},
    {"Datas\\meshes\\nebuleuse\\sc1.u3d", Kind::Scene},
    {"Datas\\meshes\\nebuleuse\\sc1.txm", Kind::Materials},
    {"Datas\\meshes\\nebuleuse\\particul.jpg", Kind::Texture},
    {"Datas\\meshes\\nebuleuse\\Exparticul.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\nebuleuse\\nebu lettres.jpg", Kind::Words, 512, 128},
    {"Datas\\meshes\\nebuleuse\\nebu lettres1.jpg", Kind::Words, 512, 128},
    {"Datas\\meshes\\nebuleuse\\nebu lettres2.jpg", Kind::Words, 512, 128},
    {"Datas\\meshes\\neurones\\Neur_dem.u3d", Kind::Scene},
    {"Datas\\meshes\\neurones\\neuro.txm", Kind::Materials},
    {"Datas\\meshes\\neurones\\roto_truc.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\neurones\\BFlare.jpg", Kind::Texture},
    {"Datas\\meshes\\neurones\\FlarePart.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\neurones\\lens1.jpg", Kind::Texture},
    {"Datas\\meshes\\neurones\\lens2.jpg", Kind::Texture},
    {"Datas\\meshes\\neurones\\lens3.jpg", Kind::Texture},
    {"Datas\\meshes\\neurones\\lens4.jpg", Kind::Texture},
    {"Datas\\meshes\\neurones\\lens5.jpg", Kind::Texture},
    {"Datas\\2d\\barre_destroy.jpg", Kind::Words, 64, 512},
    {"Datas\\2d\\Texte_clean.jpg", Kind::Words, 64, 512},
    {"Datas\\2d\\Texte_dstr.jpg", Kind::Words, 64, 512},
    {"Datas\\2d\\nenfants.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\neurones\\Texte (1).jpg", Kind::Words, 512, 256},
    {"Datas\\meshes\\neurones\\allthat.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\neurones\\allthat.raw", Kind::Mask, 256, 64},
    {"Datas\\meshes\\neurones\\shatters.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\neurones\\shatters.raw", Kind::Mask, 256, 64},
    {"Datas\\meshes\\neurones\\absence.jpg", Kind::OwnPicture},
    {"Datas\\meshes\\neurones\\absence.raw", Kind::Mask, 256, 64},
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
        if (f.kind == Kind::Mask) {
            // one byte per pixel of the picture it goes with (listed just before it)
            const std::string picture = std::string(f.path, std::strlen(f.path) - 3) + "jpg";
            const media_test::PictureSize size =
                media_test::decodePicture(*archiveManager()->fileBytes(picture));
            EXPECT_EQ(size.width, f.width) << picture;
            EXPECT_EQ(size.height, f.height) << picture;
            EXPECT_EQ(bytes->size(), size_t(f.width) * f.height) << f.path;
        }
        if (f.kind != Kind::Texture && f.kind != Kind::Words && f.kind != Kind::OwnPicture)
            continue;
        media_test::PictureSize size = media_test::decodePicture(*bytes);
        EXPECT_TRUE(size.decoded) << f.path;
        if (f.kind == Kind::Texture || f.kind == Kind::Words) {
            EXPECT_TRUE(powerOfTwo(size.width) && powerOfTwo(size.height)) << f.path;
        }
        if (f.kind == Kind::Words) {
            EXPECT_EQ(size.width, f.width) << f.path;
            EXPECT_EQ(size.height, f.height) << f.path;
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

// Neurones' network: the light "MainL" sits in open space with something to hit in every
// direction within its sparks' reach, the scrolling head material repeats, and the camera
// stays clear of the light.
TEST_F(Archive, NeuronesNetworkSurroundsItsLightAndScrollsItsNerves) {
    Scene scene;
    ASSERT_EQ(scene.loadScene("Datas\\meshes\\neurones\\Neur_dem.u3d"), 1);
    ASSERT_EQ(scene.loadMaterials("Datas\\meshes\\neurones\\neuro.txm", 34), 1);
    scene.buildRayTreesAll();
    const Light* light = scene.findLight("MainL");
    ASSERT_NE(light, nullptr);
    ASSERT_GT(light->outerRange, 0.0f);
    const float reach = light->outerRange * 2;

    ASSERT_NE(scene.materials, nullptr);
    EXPECT_EQ(scene.materials->name, "Nerf") << "the head of the list scrolls";
    ASSERT_NE(scene.materials->texture1, nullptr);
    EXPECT_TRUE(scene.materials->texture1->flags & TextureFlags::Repeat);
    for (Material* m = scene.materials; m; m = m->next) {
        if (m->name == "Default") continue;
        EXPECT_NE(m->texture1, nullptr) << m->name;
    }

    int blocked = 0;
    constexpr int kDirections = 12;
    for (int i = 0; i < kDirections; ++i) {
        for (int j = 0; j < kDirections; ++j) {
            // off the meshes' lines of symmetry: a segment exactly along an edge shared by two
            // faces slips between them
            const float a = 6.2831853f * (i + 0.37f) / kDirections;
            const float b = 3.1415927f * (j + 0.61f) / kDirections;
            const Vec3 d{std::sin(b) * std::cos(a), std::cos(b), std::sin(b) * std::sin(a)};
            const Vec3 end = light->position + d * reach;
            blocked += scene.segmentHitsAnything(light->position, end);
            EXPECT_EQ(scene.segmentHitsAnything(light->position, light->position + d * 300.0f), 0)
                << "room around the light";
        }
    }
    EXPECT_EQ(blocked, kDirections * kDirections) << "closed all round within reach";

    Camera& camera = *scene.currentCamera;
    constexpr int kSceneFrames = 690, kStep = 10;
    for (int frame = 0; frame <= kSceneFrames; frame += kStep) {
        camera.update(frame == 0 ? 0.0f : float(kStep));
        const Vec3 d = light->position - camera.eye;
        EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 2000.0f) << "frame " << frame;
    }
}

} // namespace
