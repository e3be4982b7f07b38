/*
 * Feeds material text to the parser and checks the materials, textures and object flags that come
 * out. Most tests go through readText, which wraps a string as a byte source; two write real files
 * to the temporary folder, because loading from disk and opening pictures need them. Each test
 * starts from a fresh Scene or from bare Material objects, but the texture cache and basePath are
 * global and outlive a scene. Pictures are counted by reference, so several tests check who holds
 * one.
 */
#include "data/archive_manager.h"
#include "data/texture_cache.h"
#include "engine/txm_parser.h"
#include "engine_fixture.h"
#include "tests/data/jpeg_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using TxmTest = EngineTest;

// The default 34 is the flag set a picture gets when no option line precedes its opening; a test
// further down expects exactly this value.
void readText(Scene& scene, const std::string& text, uint32_t flags = 34) {
    ByteSource source(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    readMaterials(scene, source, flags);
}

// A registered texture of the given size, as the JPEG loader leaves it.
Texture* registerPicture(const std::string& name, uint32_t width, uint32_t height) {
    // The cache becomes the owner and hands back a plain pointer. Registering counts as no
    // reference: the count is 1 once a single material holds the picture. The pixels are allocated
    // but not filled, as the tests that use this look only at size and identity.
    auto texture = std::make_unique<Texture>(0);
    texture->allocate(width, height);
    return textureCache().registerTexture(std::move(texture), name);
}

struct Case {
    const char* what;
    std::string lines; // after "material M"
    std::function<void(const Material&)> check;
};

TEST_F(TxmTest, KeywordsAndWords) {
    // Each row is the body of one material block. Together they fix the matching rules: case does
    // not matter, a longer word such as Alphabet still matches Alpha, AAdd is not taken for Add,
    // and an unknown word leaves a default. A colour line that lacks one of R, V or B changes
    // nothing, so red stays 1 and does not become 10 / 255.
    const Case cases[] = {
        {"Transp in capitals", "TRANSP ADD", [](const Material& m) { EXPECT_EQ(m.blendMode, 3); }},
        {"Alphabet is Alpha", "Transp Alphabet",
         [](const Material& m) { EXPECT_EQ(m.blendMode, 7); }},
        {"Adder is Add", "Transp Adder", [](const Material& m) { EXPECT_EQ(m.blendMode, 3); }},
        {"Trou", "transp trou", [](const Material& m) { EXPECT_EQ(m.blendMode, 1); }},
        {"AAdd", "Transp AAdd", [](const Material& m) { EXPECT_EQ(m.blendMode, 5); }},
        {"AMul", "Transp AMul", [](const Material& m) { EXPECT_EQ(m.blendMode, 6); }},
        {"Mul", "Transp Mul", [](const Material& m) { EXPECT_EQ(m.blendMode, 4); }},
        {"unknown mode", "Transp Glow", [](const Material& m) { EXPECT_EQ(m.blendMode, 0); }},
        {"second unit mode", "TexTransp2 Mul",
         [](const Material& m) {
             // The keyword for the second unit must not spill over into the material's own blend
             // mode.
             EXPECT_EQ(m.texture2Mode, 4);
             EXPECT_EQ(m.blendMode, 0);
         }},
        {"Fil then Gouraud", "Shading Fil Gouraud",
         [](const Material& m) { EXPECT_EQ(m.shading, kShadingGouraud); }},
        {"longer shading word", "Shading Phongy",
         [](const Material& m) { EXPECT_EQ(m.shading, 4); }},
        {"Rien", "Shading rien", [](const Material& m) { EXPECT_EQ(m.shading, 0); }},
        {"unknown shading", "Shading Toon", [](const Material& m) { EXPECT_EQ(m.shading, 2); }},
        {"Fil as the last word", "Shading Fil", [](const Material& m) { EXPECT_EQ(m.shading, 2); }},
        {"two-sided", "  2SIDE", [](const Material& m) { EXPECT_EQ(m.twoSided, 1); }},
        {"colour without A", "Couleur Solid R=255 V=0 B=0",
         [](const Material& m) {
             // The text gives bytes and the material holds 0 to 1. Without an A the colour is
             // opaque.
             EXPECT_FLOAT_EQ(m.colour.r, 1);
             EXPECT_FLOAT_EQ(m.colour.g, 0);
             EXPECT_FLOAT_EQ(m.colour.a, 1);
         }},
        {"colour with A=0", "Couleur Solid R=255 V=0 B=0 A=0",
         [](const Material& m) { EXPECT_FLOAT_EQ(m.colour.a, 0); }},
        {"A after a comment", "Couleur Solid R=255 V=0 B=0 ; A=10",
         [](const Material& m) { EXPECT_FLOAT_EQ(m.colour.a, 1); }},
        {"colour bytes", "couleur solid R=128 V=64 B=32 A=16",
         [](const Material& m) {
             // 128 × 0.003921569 is about 0.502, and 16 gives about 0.063.
             EXPECT_FLOAT_EQ(m.colour.r, 128 * 0.003921569f);
             EXPECT_FLOAT_EQ(m.colour.a, 16 * 0.003921569f);
         }},
        {"colour line lacking B", "Couleur Solid R=10 V=20",
         [](const Material& m) { EXPECT_FLOAT_EQ(m.colour.r, 1); }},
        {"letter at the very end", "Couleur Solid R=10 V=20 B",
         [](const Material& m) { EXPECT_FLOAT_EQ(m.colour.r, 1); }},
        {"commented keyword", "// Transp Add\n; Transp Add\n   /Transp Add",
         [](const Material& m) { EXPECT_EQ(m.blendMode, 0); }},
        {"keyword after blanks", " \t Transp Add",
         [](const Material& m) { EXPECT_EQ(m.blendMode, 3); }},
        {"PosTex before Tex1", "PosTex1 U=127 V=63",
         [](const Material& m) { EXPECT_FLOAT_EQ(m.texture1Offset[0], 0); }},
        {"unknown keyword", "Sparkle 3", [](const Material& m) { EXPECT_EQ(m.blendMode, 0); }},
    };
    for (const Case& c : cases) {
        // A new scene for each row, so that M starts from its defaults and nothing carries over
        // from the row before.
        Scene scene;
        readText(scene, "material M\r\n" + c.lines + "\r\nEndTXM\r\n");
        const Material* m = scene.findMaterial("M");
        // Has to stop the test here, because the check below dereferences the pointer.
        ASSERT_NE(m, nullptr) << c.what;
        SCOPED_TRACE(c.what);
        c.check(*m);
    }
}

TEST_F(TxmTest, TexturesAndTheirTexelOffsets) {
    // Offsets and scales are divided by the size less one: 127 / 127 = 1 and 63 / 63 = 1 for the
    // offset, 254 / 127 = 2 and 31.5 / 63 = 0.5 for the scale. This is why PosTex and DeltaTex
    // need the texture to be set before them.
    Texture* picture = registerPicture("pic.jpg", 128, 64);
    Scene scene;
    readText(scene, "material M\nTex1 pic.jpg\nPosTex1 U=127 V=63\nDeltaTex1 U=254 V=31.5\n"
                    "Tex2 nothing.jpg\nPosTex2 U=5 V=5\n");
    const Material* m = scene.findMaterial("M");
    EXPECT_EQ(m->texture1, picture);
    EXPECT_EQ(picture->refCount, 2u); // acquire + the slot
    EXPECT_FLOAT_EQ(m->texture1Offset[0], 1);
    EXPECT_FLOAT_EQ(m->texture1Offset[1], 1);
    EXPECT_FLOAT_EQ(m->texture1Scale[0], 2);
    EXPECT_FLOAT_EQ(m->texture1Scale[1], 0.5f);
    // A picture that was never registered leaves the slot empty, and the PosTex2 line after it
    // then has no effect.
    EXPECT_EQ(m->texture2, nullptr);
    EXPECT_FLOAT_EQ(m->texture2Offset[0], 0);
}

TEST_F(TxmTest, MaterialLinesFindOrCreate) {
    Scene scene;
    // Created before the text is read, so the parser has to find this material and not make a
    // second one of the same name.
    Material* existing = scene.findOrCreateMaterial("Wall");
    readText(scene, "Transp Add\nmaterial Wall\nTransp Mul\nmaterial Floor\n2side\n"
                    "material Wall\nShading Gouraud\nEndTXM\nmaterial Late\n");
    EXPECT_EQ(scene.findMaterial("Wall"), existing);
    // From the first Wall block. The second block sets only the shading and must not reset the
    // rest.
    EXPECT_EQ(existing->blendMode, 4);
    EXPECT_EQ(existing->shading, kShadingGouraud);
    EXPECT_EQ(scene.findMaterial("Floor")->twoSided, 1);
    EXPECT_EQ(scene.findMaterial("Late"), nullptr); // after EndTXM
    // The Transp line before any material line belongs to no material, not even to Default.
    EXPECT_EQ(scene.findMaterial("Default")->blendMode, 0);
}

TEST_F(TxmTest, LinesEndAtCrOrLfAndLongLinesSplit) {
    Scene scene;
    // A 500-character line: what follows it is read as a line of its own.
    const std::string padding = "// " + std::string(497, 'x');
    readText(scene, "material A\rTransp Add\r\nmaterial B\n" + padding + "Transp Mul\n");
    // A single CR has to end the name; otherwise the material would not be called A.
    EXPECT_EQ(scene.findMaterial("A")->blendMode, 3);
    // Were the long line read whole, Transp Mul would still be part of the comment and the mode
    // would stay 0.
    EXPECT_EQ(scene.findMaterial("B")->blendMode, 4);
}

TEST_F(TxmTest, LightingFlagsFollowTheMaterials) {
    u3d::U3dFile file;
    u3d::U3dObject box = u3d::makeBox("Box", 1, 0);
    box.materials = {"Smooth"};
    // Moves one side to Default while the others keep index 0, Smooth. The object's flags then
    // have to combine two materials.
    box.faces[0].material = 255;
    file.objects.push_back(box);
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    const SceneObject* o = scene.findObject("Box");
    // The object was loaded earlier; reading materials brings its flags up to date.
    readText(scene, "material Smooth\nShading Gouraud\n");
    EXPECT_EQ(o->lightingFlags, kLightingFlat | kLightingGouraud); // Default is Flat
    readText(scene, "material Smooth\nShading Rien\nmaterial Default\nShading Rien\n");
    EXPECT_EQ(o->lightingFlags, kLightingFlat | kLightingGouraud); // only ever added
}

TEST_F(TxmTest, LoadMaterialsFromDiskOrNothing) {
    Scene scene;
    // A missing material file is reported by the return value alone, and the scene stays usable
    // for the load below.
    EXPECT_EQ(scene.loadMaterials("no-such-file.txm", 34), 0);
    // named by the process: suites of other checkouts may run beside this one
    const std::string path =
        ::testing::TempDir() + "engine_test-" + std::to_string(getpid()) + ".txm";
    const std::string text = u3d::TxmWriter().material("Disk").transp("AAdd").end().text();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    EXPECT_EQ(scene.loadMaterials(path.c_str(), 34), 1);
    EXPECT_EQ(scene.findMaterial("Disk")->blendMode, 5);
    EXPECT_EQ(currentScene, &scene);
    std::remove(path.c_str());
}

// Returns void because ASSERT_NE leaves the function it stands in, which needs a void return type.
// A failed open therefore ends only this helper, not the calling test.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST_F(TxmTest, PendingPictureOptionsApplyToTheNextOpenOnly) {
    // The trailing slash is needed: file names are appended to the folder as they are, here and
    // through basePath.
    const std::string dir = ::testing::TempDir() + "txm-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
    writeBytes(dir + "txm_first.jpg", encodeJpeg(gradient(4, 4), 4, 4, 3));
    writeBytes(dir + "txm_second.jpg", encodeJpeg(gradient(4, 4), 4, 4, 3));
    // One byte for each of the 4 × 4 pixels, all the same value, so any pixel can be checked.
    writeBytes(dir + "txm_mask.raw", std::vector<uint8_t>(16, 77));
    Scene scene;
    // The order of the lines is the point: the folder comes before the files, and the tile and
    // mask options come before the first open, which uses them up.
    readText(scene, u3d::TxmWriter()
                        .repertoire(dir)
                        .tileTex()
                        .maskOpen("txm_mask.raw")
                        .open("txm_first.jpg")
                        .open("txm_second.jpg")
                        .material("M")
                        .tex1("txm_first.jpg")
                        .text());
    Texture* first = textureCache().acquire("txm_first.jpg");
    Texture* second = textureCache().acquire("txm_second.jpg");
    ASSERT_TRUE(first && second);
    // Repeat comes from the tile option and Alpha from the mask.
    EXPECT_EQ(first->flags, 34u | TextureFlags::Repeat | TextureFlags::Alpha);
    EXPECT_EQ(textureCache().findEntry(first)->maskName, "txm_mask.raw");
    EXPECT_EQ(first->pixels[3], 77); // the mask's byte is the alpha
    EXPECT_EQ(second->flags, 34u);
    EXPECT_EQ(textureCache().findEntry(second)->maskName, "");
    EXPECT_EQ(scene.findMaterial("M")->texture1, first);
    EXPECT_EQ(basePath, dir);
    // basePath would otherwise go on naming a folder that is removed on the next line.
    basePath.clear();
    std::filesystem::remove_all(dir);
}

TEST_F(TxmTest, RepertoireSetsTheBasePath) {
    Scene scene;
    readText(scene, "Repertoire Datas\\meshes\\Cils\\\n");
    // Kept as written, backslashes included, with only the line end dropped.
    EXPECT_EQ(basePath, "Datas\\meshes\\Cils\\");
}

TEST_F(TxmTest, CopyFromTakesItsOwnReferences) {
    Texture* picture = registerPicture("copy.jpg", 4, 4);
    Material a("A");
    // Takes the first reference; the copy in the inner block takes a second, which its destructor
    // gives back.
    a.setTexture1(picture);
    a.setBlendMode(kBlendAlpha);
    a.setColourBytes(255, 0, 0, 255);
    {
        Material b("B");
        // The name is copied too, so the material built as B is called A afterwards.
        b.copyFrom(a);
        EXPECT_EQ(b.name, "A");
        EXPECT_EQ(b.texture1, picture);
        EXPECT_EQ(b.blendMode, kBlendAlpha);
        EXPECT_EQ(picture->refCount, 2u);
    }
    EXPECT_EQ(picture->refCount, 1u);
    a.setTexture1(nullptr); // the last reference: the texture is freed and leaves the cache
    EXPECT_EQ(textureCache().acquire("copy.jpg"), nullptr);
}

} // namespace
