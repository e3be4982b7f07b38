/*
 * Writes scene files in memory, loads them and compares the scene with what was written, then
 * damages them in many ways and checks that loading fails. richFile describes a file with cameras,
 * nested objects and a light; it serves both as the full comparison and as the good bytes that are
 * cut or patched. loadFile and loadBytes return 1 on success and 0 for a damaged file, but an
 * object whose parent has not been read yet ends the process. Tracks are created only from two
 * keys upwards, and list heads hold whatever was read last.
 */
#include "engine_fixture.h"

#include <cstring>
#include <functional>

namespace {

using LoaderTest = EngineTest;
using namespace u3d;

// Three vertices, three corners and one face, so 3 is the first index past either array, which the
// damage tests below rely on. The object has no material list, and 255 selects Default.
U3dObject triangle(const std::string& name, const std::string& parent = "") {
    U3dObject o;
    o.name = name;
    o.parent = parent;
    o.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    o.corners = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}};
    o.faces = {U3dFace{{0, 1, 2}, 7, 255}};
    return o;
}

U3dCamera camera(const std::string& name) {
    U3dCamera c;
    c.name = name;
    return c;
}

// A file that uses every chunk and every key list.
U3dFile richFile() {
    // Values are kept distinct where possible, so that swapped fields show up in the comparison.
    U3dFile file;
    file.loopFrames = 120;
    file.ambient = {0.1f, 0.2f, 0.3f};
    U3dCamera cam = camera("Camera01");
    cam.eye = {1, 2, 3};
    cam.target = {4, 5, 6};
    cam.roll = 0.25f;
    cam.fov = 60;
    cam.eyeKeys = {key3(0, 1, 2, 3), key3(30, 7, 8, 9)};
    // The value comes first, then the key's header, so 45 is reached at frame 40.
    cam.fovKeys = {{60, {0}}, {45, {40}}};
    cam.targetKeys = {key3(5, 4, 5, 6)}; // one key: no track
    file.cameras.push_back(cam);

    U3dObject box = makeBox("Box", 3, 1);
    box.materials = {"Red", "Blue"};
    // The other sides keep index 1, Blue, so both names of the list are in use.
    box.faces[0].material = 0;
    box.faces[1].edgeFlags = 5;
    box.positionKeys = {key3(0, 0, 0, 0), key3(10, 0, 5, 0), key3(20, 1, 1, 1)};
    Key4 r0, r1;
    // A quarter turn about y: the sine and cosine of 45° are both 0.7071.
    r1.value = {0, 0.70710677f, 0, 0.70710677f};
    r1.at.frame = 30;
    r1.at.tension = 0.5f;
    box.rotationKeys = {r0, r1};
    box.hideKeys = {50, 60};
    file.objects.push_back(box);
    U3dObject child = triangle("Child", "Box");
    // The first nine numbers are the rows, so row 1 is (−1, 0, 0); the last three are the
    // translation.
    child.matrix = {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7};
    file.objects.push_back(child);

    U3dLight light;
    light.name = "Omni01";
    light.position = {0, 0, 0};
    // The light's direction is derived from target and position: (0, 0, 10) normalised is (0, 0,
    // 1).
    light.target = {0, 0, 10};
    light.colour = {1, 0.5f, 0.25f};
    light.multiplier = 2;
    light.attenuation = 1;
    light.innerRange = 10;
    light.outerRange = 20;
    light.colourKeys = {key3(0, 1, 1, 1), key3(10, 0, 0, 0)};
    file.lights.push_back(light);
    return file;
}

void expectVec(Vec3 v, const std::array<float, 3>& expected) {
    EXPECT_FLOAT_EQ(v.x, expected[0]);
    EXPECT_FLOAT_EQ(v.y, expected[1]);
    EXPECT_FLOAT_EQ(v.z, expected[2]);
}

// Compares a loaded object with its description. The records point to each other where the file
// has indices, so subtracting the start of the array turns a pointer back into an index.
void expectSameMesh(const SceneObject& o, const U3dObject& w, const Scene& scene) {
    EXPECT_EQ(o.name, w.name);
    EXPECT_EQ(o.parentName, w.parent);
    // The sizes are asserted first, because the loops below index both sides by the described
    // sizes.
    ASSERT_EQ(o.vertices.size(), w.vertices.size());
    ASSERT_EQ(o.corners.size(), w.corners.size());
    ASSERT_EQ(o.faces.size(), w.faces.size());
    for (size_t i = 0; i < w.vertices.size(); ++i) {
        expectVec(o.vertices[i].position, w.vertices[i]);
        EXPECT_FLOAT_EQ(o.vertices[i].colour.a, 1);
    }
    for (size_t i = 0; i < w.corners.size(); ++i) {
        const Corner& c = o.corners[i];
        EXPECT_EQ(c.vertex - o.vertices.data(), w.corners[i].vertex);
        EXPECT_FLOAT_EQ(c.u1, w.corners[i].u);
        EXPECT_FLOAT_EQ(c.v1, w.corners[i].v);
        // The file holds one pair of coordinates per corner; after loading, both sets carry it.
        EXPECT_FLOAT_EQ(c.u2, w.corners[i].u);
        EXPECT_FLOAT_EQ(c.v2, w.corners[i].v);
    }
    for (size_t i = 0; i < w.faces.size(); ++i) {
        const Face& f = o.faces[i];
        EXPECT_EQ(f.cornerCount, 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(f.corners[k] - o.corners.data(), w.faces[i].corners[k]);
        EXPECT_EQ(f.edgeFlags, w.faces[i].edgeFlags);
        // An index past the object's list means Default, the same rule as the loader's.
        const uint8_t index = w.faces[i].material;
        const std::string expected = index < w.materials.size() ? w.materials[index] : "Default";
        EXPECT_EQ(f.material, scene.findMaterial(expected));
    }
}

TEST_F(LoaderTest, WrittenFileLoadsBackToTheSameRecords) {
    const U3dFile file = richFile();
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    EXPECT_EQ(scene.loopFrames, 120u);
    EXPECT_FLOAT_EQ(scene.ambient.g, 0.2f);

    Camera* cam = scene.currentCamera;
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name, "Camera01");
    expectVec(cam->eye, {1, 2, 3});
    expectVec(cam->target, {4, 5, 6});
    EXPECT_FLOAT_EQ(cam->roll, 0.25f);
    EXPECT_FLOAT_EQ(cam->fov, 60);
    ASSERT_TRUE(cam->eyeTrack && cam->fovTrack);
    EXPECT_EQ(cam->eyeTrack->keyCount(), 2u);
    EXPECT_FLOAT_EQ(cam->fovTrack->lastFrame(), 40);
    EXPECT_FALSE(cam->targetTrack);
    EXPECT_FALSE(cam->rollTrack);
    // The scene's own camera is still there, behind the one that was read.
    EXPECT_EQ(cam->next->name, "Default");

    SceneObject* box = scene.findObject("Box");
    ASSERT_NE(box, nullptr);
    expectSameMesh(*box, file.objects[0], scene);
    ASSERT_TRUE(box->positionTrack && box->rotationTrack && box->hideTrack);
    EXPECT_EQ(box->positionTrack->keyCount(), 3u);
    EXPECT_FLOAT_EQ(box->rotationTrack->lastFrame(), 30);
    EXPECT_EQ(box->hideTrack->keyCount(), 2u);
    EXPECT_FLOAT_EQ(box->hideTrack->frame(1), 60);
    EXPECT_FALSE(box->morphTrack);
    ASSERT_EQ(box->firstChild, scene.findObject("Child"));
    expectSameMesh(*box->firstChild, file.objects[1], scene);
    expectVec(box->firstChild->localMatrix.row[1], {-1, 0, 0});
    expectVec(box->firstChild->localMatrix.t, {5, 6, 7});
    EXPECT_EQ(scene.objects, box);
    // The child hangs below the box and must not appear among the top-level objects as well.
    EXPECT_EQ(box->nextSibling, nullptr);

    Light* light = scene.findLight("Omni01");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->kind, 1);
    EXPECT_FLOAT_EQ(light->multiplier, 2);
    EXPECT_EQ(light->attenuation, 1);
    EXPECT_FLOAT_EQ(light->innerRange, 10);
    EXPECT_FLOAT_EQ(light->outerRange, 20);
    EXPECT_FLOAT_EQ(light->hotspot, 0.7853982f);
    expectVec(light->direction, {0, 0, 1});
    ASSERT_TRUE(light->colourTrack);
    EXPECT_FALSE(light->positionTrack);
    // The stored colour has a green of 0.5, but the track's first key, which is 1, takes its
    // place.
    EXPECT_FLOAT_EQ(light->colour.g, 1); // reset to the first key after loading
    // Ten frames bring the colour track to its last key, which is black.
    scene.update(10);
    EXPECT_FLOAT_EQ(light->colour.g, 0);
}

TEST_F(LoaderTest, FileWithOnlyTheEndChunk) {
    Scene scene;
    EXPECT_EQ(loadFile(scene, U3dFile{}), 1);
    ASSERT_NE(scene.currentCamera, nullptr);
    EXPECT_EQ(scene.currentCamera->name, "Default");
    EXPECT_EQ(scene.objects, nullptr);
    EXPECT_EQ(scene.lights, nullptr);
}

TEST_F(LoaderTest, TheCameraReadLastDraws) {
    U3dFile file;
    file.cameras = {camera("Camera01"), camera("Camera02")};
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    EXPECT_EQ(scene.currentCamera->name, "Camera02");
    EXPECT_EQ(scene.cameraAt(1)->name, "Camera01");
    EXPECT_EQ(scene.cameraAt(2)->name, "Default");
}

TEST_F(LoaderTest, MaterialIndexOutsideTheListMeansDefault) {
    U3dFile file;
    U3dObject o = triangle("Tri");
    o.materials = {"A", "B", "C"};
    // With a list of three names, 255 and 7 are out of range and only 1 is valid, giving B.
    o.faces = {U3dFace{{0, 1, 2}, 7, 255}, U3dFace{{0, 1, 2}, 7, 7}, U3dFace{{0, 1, 2}, 7, 1}};
    file.objects.push_back(o);
    U3dObject none = triangle("NoMaterials");
    // Even index 0 is out of range when the list is empty.
    none.faces[0].material = 0;
    file.objects.push_back(none);
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    const SceneObject* tri = scene.findObject("Tri");
    EXPECT_EQ(tri->faces[0].material->name, "Default");
    EXPECT_EQ(tri->faces[1].material->name, "Default");
    EXPECT_EQ(tri->faces[2].material->name, "B");
    EXPECT_EQ(scene.findObject("NoMaterials")->faces[0].material->name, "Default");
    // A corner counts the faces that use it, three here, while a vertex counts the corners: one,
    // although three faces share it.
    EXPECT_EQ(tri->corners[0].useCount, 3u);
    EXPECT_EQ(tri->vertices[0].useCount, 1u);
}

TEST_F(LoaderTest, SingleKeysOverrideTheMatrix) {
    U3dFile file;
    U3dObject o = triangle("Still");
    o.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1, 100, 100, 100};
    // One key makes no track; its value replaces the matrix's translation of 100.
    o.positionKeys = {key3(0, 1, 2, 3)};
    Key4 quarter;
    quarter.value = {0, 0, 0.70710677f, 0.70710677f};
    o.rotationKeys = {quarter};
    file.objects.push_back(o);
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    SceneObject* still = scene.findObject("Still");
    EXPECT_FALSE(still->positionTrack || still->rotationTrack);
    EXPECT_EQ(still->isAnimated(), 0);
    expectVec(still->localMatrix.t, {1, 2, 3});
    EXPECT_NEAR(still->localMatrix.row[0].y, 1, 1e-6f);
    // (1, 0, 0) through the rows (0, 1, 0), (−1, 0, 0), (0, 0, 1), then moved by (1, 2, 3).
    EXPECT_NEAR(still->vertices[1].world.x, 1, 1e-6f);
    EXPECT_NEAR(still->vertices[1].world.y, 1, 1e-6f);
    // Without a track nothing moves the object, so the key's value has to survive later updates.
    scene.update(100);
    expectVec(still->localMatrix.t, {1, 2, 3});
}

TEST_F(LoaderTest, HideKeysSwitchVisibility) {
    U3dFile file;
    U3dObject o = triangle("Blink");
    o.hideKeys = {10, 20};
    file.objects.push_back(o);
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    SceneObject* blink = scene.findObject("Blink");
    // The scene stops at frames 5, 10, 19 and 20: hidden from frame 10 on, visible again at 20.
    const std::pair<float, bool> steps[] = {{5, false}, {5, true}, {9, true}, {1, false}};
    for (const auto& [delta, hidden] : steps) {
        scene.update(delta);
        EXPECT_EQ(blink->isHidden(), hidden) << "at " << scene.time;
    }
}

TEST_F(LoaderTest, MorphTrackTakesTheShapesOfOtherObjects) {
    U3dFile file;
    U3dObject a = triangle("ShapeA"), b = triangle("ShapeB"), blob = triangle("Blob");
    // The same triangle raised to z = 10, so a vertex's z tells how far the blob has changed from
    // ShapeA to ShapeB.
    b.vertices = {{0, 0, 10}, {1, 0, 10}, {0, 1, 10}};
    blob.morphKeys = {{"ShapeA", {0}}, {"ShapeB", {10}}, {"ShapeA", {20}}};
    file.objects = {a, b, blob};
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    SceneObject* morph = scene.findObject("Blob");
    ASSERT_TRUE(morph->morphTrack);
    // The names are needed only until the track has been built from the shapes.
    EXPECT_TRUE(morph->morphKeys.empty());
    EXPECT_EQ(morph->isAnimated(), 1);
    scene.update(10);
    EXPECT_FLOAT_EQ(morph->vertices[2].position.z, 10);
    // The bounding box has to follow the morphed vertices.
    EXPECT_FLOAT_EQ(morph->boxMax.z, 10);
    // Frame 15, between ShapeB and the return to ShapeA, so z lies strictly between the two.
    scene.update(5);
    EXPECT_GT(morph->vertices[2].position.z, 0);
    EXPECT_LT(morph->vertices[2].position.z, 10);
    // Far past the last key at frame 20: the last shape, flat at z = 0, is held.
    scene.update(50);
    EXPECT_FLOAT_EQ(morph->vertices[2].position.z, 0);
}

TEST_F(LoaderTest, ParentsMustComeFirst) {
    struct Case {
        const char* what;
        std::vector<U3dObject> objects;
    };
    const Case cases[] = {
        {"child before parent", {triangle("Child", "Parent"), triangle("Parent")}},
        {"own name as parent", {triangle("Self", "Self")}},
        {"no such parent", {triangle("Orphan", "Nobody")}},
    };
    for (const Case& c : cases) {
        U3dFile file;
        file.objects = c.objects;
        // The process ends with status 255, so each case runs in a child process that gtest
        // starts. The message is a regular expression matched against stderr, hence the escaped
        // brackets.
        EXPECT_EXIT(
            {
                Scene scene;
                loadFile(scene, file);
            },
            ::testing::ExitedWithCode(255), "1 objet na pas trouvé son parent \\( ho nan!!\\)")
            << c.what;
    }
}

// Damaged files: each one is refused with 0 and nothing past the file or the object's arrays
// is read.
TEST_F(LoaderTest, DamagedFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(U3dFile&)> change;
    };
    const Case cases[] = {
        {"corner names a vertex past the array",
         [](U3dFile& f) { f.objects[0].corners[1].vertex = 3; }},
        {"face names a corner past the array",
         [](U3dFile& f) { f.objects[0].faces[0].corners[2] = 3; }},
        {"morph key names no object",
         [](U3dFile& f) {
             f.objects[0].morphKeys = {{"Tri", {0}}, {"Ghost", {10}}};
         }},
        {"morph shape has fewer vertices",
         [](U3dFile& f) {
             U3dObject small = triangle("Small");
             // Vertex 2 goes, so corner 2, which names it, and the face that uses this corner go
             // as well. The shape is then valid in itself, and the vertex count is the only thing
             // wrong.
             small.vertices.pop_back();
             small.faces.clear();
             small.corners.pop_back();
             // Goes in front, so back() is still Tri, the object that gets the morph keys.
             f.objects.insert(f.objects.begin(), small);
             f.objects.back().morphKeys = {{"Tri", {0}}, {"Small", {10}}};
         }},
        {"morphing object has fewer vertices than its shapes",
         [](U3dFile& f) {
             U3dObject big = triangle("Big");
             big.vertices.push_back({5, 5, 5});
             f.objects.insert(f.objects.begin(), big);
             // Both keys name the same shape, so the shapes agree with each other and only the
             // morphing object, with three vertices against four, does not fit.
             f.objects.back().morphKeys = {{"Big", {0}}, {"Big", {10}}};
         }},
    };
    for (const Case& c : cases) {
        U3dFile file;
        file.objects = {triangle("Tri")};
        c.change(file);
        Scene scene;
        EXPECT_EQ(loadFile(scene, file), 0) << c.what;
    }
}

TEST_F(LoaderTest, DamagedBytesAreRefused) {
    const std::vector<uint8_t> good = writeU3d(richFile());
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
    };
    // Some rows patch the good bytes in place; others replace them with a small file written by
    // hand, where the position of the damaged mark is known.
    const Case cases[] = {
        {"version 5", [](std::vector<uint8_t>& b) { b[0] = 5; }},
        {"unknown chunk tag", [](std::vector<uint8_t>& b) { b[18] = 0x34; }},
        {"wrong object end mark",
         [](std::vector<uint8_t>& b) {
             U3dByteWriter w;
             w.header(0, {0, 0, 0});
             w.object(triangle("Tri"));
             // The last byte written so far belongs to the object's end mark, so it has to be
             // changed before the end chunk is added.
             w.bytes()[w.bytes().size() - 1] = 0x2E;
             w.end();
             b = w.bytes();
         }},
        {"wrong light end mark",
         [](std::vector<uint8_t>& b) {
             U3dByteWriter w;
             w.header(0, {0, 0, 0});
             w.light(U3dLight{});
             // The light's end mark takes two bytes; this clears the first of them.
             w.bytes()[w.bytes().size() - 2] = 0;
             w.end();
             b = w.bytes();
         }},
        {"string longer than the file",
         [](std::vector<uint8_t>& b) {
             U3dByteWriter w;
             w.header(0, {0, 0, 0});
             w.u16(kTagCamera);
             // Length byte 255 leads on to a 16-bit length, and 0xFFFF there to a 32-bit one. The
             // name thus claims almost 4 GiB with no byte behind it.
             w.u8(255);
             w.u16(0xFFFF);
             w.u32(0xFFFFFFF0u);
             b = w.bytes();
         }},
        {"no end chunk", [](std::vector<uint8_t>& b) { b.resize(b.size() - 2); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.change(bytes);
        Scene scene;
        EXPECT_EQ(loadBytes(scene, bytes), 0) << c.what;
    }
    // Every truncation of a good file.
    for (size_t size = 0; size < good.size(); ++size) {
        Scene scene;
        const std::vector<uint8_t> cut(good.begin(), good.begin() + size);
        // The cuts run from an empty file to one that lacks just the last byte of the end chunk.
        ASSERT_EQ(loadBytes(scene, cut), 0) << "cut at " << size;
    }
}

TEST_F(LoaderTest, CamerasAndLightsOfAFailedChunkStay) {
    U3dByteWriter w;
    w.header(0, {0, 0, 0});
    w.camera(camera("Camera01"));
    w.light(U3dLight{});
    // Ten bytes off the end damage the light but leave the camera before it whole. The light is
    // expected in the scene all the same, so a failed load does not undo what was added.
    w.bytes().resize(w.bytes().size() - 10);
    Scene scene;
    EXPECT_EQ(loadBytes(scene, w.bytes()), 0);
    EXPECT_EQ(scene.cameras->name, "Camera01");
    EXPECT_NE(scene.lights, nullptr);
    EXPECT_EQ(scene.currentCamera->name, "Default"); // nothing after the end chunk was done
}

TEST_F(LoaderTest, WideAndLongStringsAreRead) {
    U3dByteWriter w;
    w.header(0, {0, 0, 0});
    w.u16(kTagCamera);
    w.wideStr(u"Caméra");
    // Eight floats complete the camera: three each for eye and target, one each for roll and field
    // of view. The four zero counts after them are its empty key lists.
    for (int i = 0; i < 8; ++i)
        w.f32(0);
    for (int i = 0; i < 4; ++i)
        w.u16(0);
    // 300 characters do not fit a one-byte length, so this name takes the longer form.
    w.camera(camera(std::string(300, 'x')));
    w.end();
    Scene scene;
    ASSERT_EQ(loadBytes(scene, w.bytes()), 1);
    EXPECT_EQ(scene.currentCamera->name, std::string(300, 'x'));
    EXPECT_EQ(scene.cameraAt(1)->name, "Cam\xE9ra"); // Windows-1252 text
}

TEST_F(LoaderTest, MissingFileGivesZero) {
    Scene scene;
    EXPECT_EQ(scene.loadScene("Datas\\meshes\\nothing-here.u3d"), 0);
    // The scene keeps the default camera it was built with.
    EXPECT_EQ(scene.currentCamera->name, "Default");
}

} // namespace
