/*
 * Drives a Scene through updates, lookups, setters, cameras and callbacks, and checks the mesh
 * data derived at load, the record pools and the inverse square root table. Some tests describe a
 * U3dFile in memory and pass it to loadFile; others build objects and tracks directly and hang
 * them into the scene. Many expectations rest on list order: new objects, children, cameras and
 * callbacks go to the head of their list, so the one added last is met first.
 */
#include "engine/record_pools.h"
#include "engine_fixture.h"

#include <cmath>

namespace {

using SceneTest = EngineTest;
using u3d::U3dFile;
using u3d::U3dObject;

// Builds a right triangle in the xy plane, one corner per vertex. Its object has no material list,
// so the face's index 255 lies outside it and the face gets the Default material.
U3dObject triangle(const std::string& name, const std::string& parent = "") {
    U3dObject o;
    o.name = name;
    o.parent = parent;
    o.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    o.corners = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}};
    o.faces = {u3d::U3dFace{{0, 1, 2}, 7, 255}};
    return o;
}

TEST_F(SceneTest, StartsWithDefaultCameraAndMaterialAndBecomesCurrent) {
    Scene scene;
    EXPECT_EQ(currentScene, &scene);
    ASSERT_NE(scene.currentCamera, nullptr);
    EXPECT_EQ(scene.currentCamera->name, "Default");
    ASSERT_NE(scene.materials, nullptr);
    EXPECT_EQ(scene.materials->name, "Default");
    EXPECT_EQ(scene.loopFrames, kNoLoop);
    EXPECT_EQ(scene.view.viewport.right, 639);
    EXPECT_FLOAT_EQ(scene.view.alphaReference, 0.1f);
    EXPECT_EQ(scene.view.sortTransparent, 1);
}

TEST_F(SceneTest, LoopResetsAtTheEndOfTheUpdateThatReachesIt) {
    U3dFile file;
    file.loopFrames = 300;
    U3dObject mover = triangle("Mover");
    // The two keys make x equal to the frame number, so one expected value serves both for the
    // scene's time and for the mover's position.
    mover.positionKeys = {key3(0, 0, 0, 0), key3(300, 300, 0, 0)};
    file.objects.push_back(mover);
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    SceneObject* o = scene.findObject("Mover");
    for (int i = 1; i <= 30; ++i) {
        scene.update(10);
        const float expected = i < 30 ? 10.0f * i : 0.0f; // no overshoot carried
        EXPECT_FLOAT_EQ(scene.time, expected) << "update " << i;
        EXPECT_NEAR(o->localMatrix.t.x, expected, 1e-3f) << "update " << i;
        // The counter goes on through the loop: it is 30 when the time is back at 0.
        EXPECT_EQ(scene.frameCounter, i);
    }
}

TEST_F(SceneTest, IsAnimatedLooksOnlyAtTheFirstChild) {
    Scene scene;
    auto* parent = new SceneObject();
    parent->name = "Parent";
    auto* animated = new SceneObject();
    // Two keys of three floats: (0, 0, 0) and then (50, 0, 0), which is reached at frame 10.
    const float xs[] = {0, 0, 0, 50, 0, 0};
    KeyHeader headers[2];
    headers[1].frame = 10;
    animated->positionTrack = std::make_unique<VectorTrack>(xs, headers, 2, 3);
    auto* still = new SceneObject();
    parent->addChild(animated); // second in the list
    parent->addChild(still);    // first in the list
    scene.addObject(parent);
    // The still child is at the head of the list, so the parent counts as not animated although a
    // track sits further along.
    EXPECT_EQ(parent->isAnimated(), 0);
    scene.update(10);
    EXPECT_FLOAT_EQ(animated->localMatrix.t.x, 0); // the subtree is not updated

    // With the animated child first, the whole subtree moves.
    auto* parent2 = new SceneObject();
    auto* animated2 = new SceneObject();
    animated2->positionTrack = std::make_unique<VectorTrack>(xs, headers, 2, 3);
    parent2->addChild(new SceneObject());
    parent2->addChild(animated2);
    scene.addObject(parent2);
    EXPECT_EQ(parent2->isAnimated(), 1);
    // The scene's time reaches 20 here, but the new track has seen only these 10 frames, which
    // bring it exactly to its second key.
    scene.update(10);
    EXPECT_FLOAT_EQ(animated2->localMatrix.t.x, 50);
    EXPECT_FLOAT_EQ(animated2->worldMatrix.t.x, 50);
}

TEST_F(SceneTest, FindObjectSearchesDepthFirst) {
    U3dFile file;
    // Two objects share a name, one at the top level and one below Top. The search goes down into
    // Top before it moves on to the next top-level object, so the nested one is found.
    file.objects = {triangle("Same"), triangle("Top"), triangle("Same", "Top"),
                    triangle("Other", "Top")};
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    // List order: Top (read last) before the first "Same".
    SceneObject* found = scene.findObject("Same");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->parentName, "Top");
    EXPECT_EQ(scene.findObject("Nothing"), nullptr);
    EXPECT_EQ(scene.findObject("Other")->parentName, "Top");
}

TEST_F(SceneTest, SettersForAllTouchTopLevelObjectsOnly) {
    U3dFile file;
    file.objects = {triangle("Top"), triangle("Child", "Top")};
    // Gives the scene a second material beside Default, so that the overbright loop below has more
    // than one to visit.
    file.objects[1].materials = {"m1"};
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    scene.setDrawModeAll(kDrawEdges);
    scene.setEnvironmentMapAll(2);
    scene.setOverbrightAll(0);
    EXPECT_EQ(scene.findObject("Top")->drawMode, kDrawEdges);
    EXPECT_EQ(scene.findObject("Child")->drawMode, kDrawFaces);
    EXPECT_EQ(scene.findObject("Top")->environmentMap, 2u);
    EXPECT_EQ(scene.findObject("Child")->environmentMap, 0u);
    for (Material* m = scene.materials; m; m = m->next)
        EXPECT_EQ(m->overbright, 0);
}

TEST_F(SceneTest, CamerasByNameAndPosition) {
    Scene scene;
    auto* camera = new Camera();
    camera->name = "Camera01";
    // The new camera takes index 0 and pushes the scene's own Default camera to index 1.
    scene.addCamera(camera);
    EXPECT_EQ(scene.cameraAt(0), camera);
    EXPECT_EQ(scene.cameraAt(1)->name, "Default");
    EXPECT_EQ(scene.cameraAt(2), nullptr);
    EXPECT_EQ(scene.selectCamera("Camera01"), camera);
    EXPECT_EQ(scene.currentCamera, camera);
    EXPECT_EQ(scene.selectCamera("camera01"), nullptr); // names are exact
    // A failed selection clears the current camera; it does not keep the previous one.
    EXPECT_EQ(scene.currentCamera, nullptr);
    scene.update(1); // without a camera nothing is drawn, but time goes on
    EXPECT_FLOAT_EQ(scene.time, 1);
}

TEST_F(SceneTest, UpdateMakesTheSceneCurrentAndRunsCallbacksHeadFirst) {
    Scene first;
    Scene second;
    EXPECT_EQ(currentScene, &second);
    // The callbacks capture nothing, so what they record has to go through statics. These outlive
    // the test body, hence the clear before use.
    static std::string order;
    static Scene* seen = nullptr;
    order.clear();
    first.addCallback("a", [](float delta, int unused) {
        order += "a";
        seen = currentScene;
    });
    first.addCallback("b", [](float delta, int unused) { order += "b"; });
    first.update(2);
    EXPECT_EQ(order, "ba");
    EXPECT_EQ(seen, &first);
    // The first scene is current only while its update runs; afterwards the one that was current
    // before is put back.
    EXPECT_EQ(currentScene, &second);
}

TEST_F(SceneTest, MeshNormalsBoxesAndWorldPositions) {
    U3dFile file;
    U3dObject box = u3d::makeBox("Box", 2, 255);
    // Nine numbers for the three rows, then the translation: the box stands at x = 10, unrotated.
    box.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0};
    file.objects.push_back(box);
    file.objects.push_back(triangle("Child", "Box"));
    Scene scene;
    ASSERT_EQ(loadFile(scene, file), 1);
    SceneObject* o = scene.findObject("Box");
    EXPECT_FLOAT_EQ(o->boxMin.x, -2);
    EXPECT_FLOAT_EQ(o->boxMax.z, 2);
    // Corner 0: max x? no (even), max y, max z.
    EXPECT_FLOAT_EQ(o->cornerBox[0].x, -2);
    EXPECT_FLOAT_EQ(o->cornerBox[0].y, 2);
    EXPECT_FLOAT_EQ(o->cornerBox[0].z, 2);
    EXPECT_FLOAT_EQ(o->cornerBox[7].x, 2);
    EXPECT_FLOAT_EQ(o->cornerBox[7].y, -2);
    EXPECT_FLOAT_EQ(o->cornerBox[7].z, -2);
    // Local x of 2 plus the translation of 10.
    EXPECT_FLOAT_EQ(o->worldCornerBox[7].x, 12);
    for (const Face& f : o->faces) {
        // Outward normals: the plane distance of a side of a box of half-size 2 is 2.
        EXPECT_FLOAT_EQ(length(f.normal), 1);
        EXPECT_FLOAT_EQ(f.planeDistance, 2);
    }
    for (const Vertex& v : o->vertices) {
        EXPECT_GT(v.normal.x * v.position.x, 0); // pointing away from the centre
        EXPECT_NEAR(length(v.normal), 1, 1e-6f);
        EXPECT_FLOAT_EQ(v.world.x, v.position.x + 10);
        EXPECT_EQ(v.frameStamp, kNeverProjected);
        EXPECT_EQ(v.useCount, 3u); // three sides meet at every corner of the box
    }
    // The child's world matrix follows its parent once the scene has been updated.
    SceneObject* child = scene.findObject("Child");
    EXPECT_FLOAT_EQ(child->worldMatrix.t.x, 0);
    // Updating the box directly also carries its matrix down to the child. The child's own matrix
    // does not move it, so it lands at 10 and its vertex 1 at 10 + 1 = 11.
    o->update(0, nullptr);
    EXPECT_FLOAT_EQ(child->worldMatrix.t.x, 10);
    EXPECT_FLOAT_EQ(child->vertices[1].world.x, 11);
}

TEST_F(SceneTest, PoolsRecycleRecords) {
    RecordPools& pools = enginePools();
    Face* face = pools.takeFace(5);
    EXPECT_EQ(face->cornerCount, 5u);
    face->corners[4] = pools.takeCorner();
    // The corner goes back separately, before the face that points to it.
    pools.releaseCorner(face->corners[4]);
    pools.releaseFace(face);
    // The exact count needs a start without any free five-corner face.
    EXPECT_EQ(pools.freeFaceCount(5), 1u);
    Face* again = pools.takeFace(5);
    EXPECT_EQ(again, face);
    // The old corner pointer must not come back with the recycled face, since that corner is now
    // free for another taker.
    EXPECT_EQ(again->corners[4], nullptr);
    pools.releaseFace(again);
    Vertex* v = pools.takeVertex();
    v->colour.r = 3;
    pools.releaseVertex(v);
    Vertex* reused = pools.takeVertex();
    EXPECT_EQ(reused, v);
    EXPECT_FLOAT_EQ(reused->colour.r, 1); // back at its defaults
    pools.releaseVertex(reused);
}

TEST_F(SceneTest, InverseSquareRootTable) {
    const float* table = inverseSqrtTable();
    // The table is an approximation, so 3 % of error is allowed: 0.5 ± 0.015 here and 0.1 ± 0.003
    // below.
    EXPECT_NEAR(tableInverseSqrt(4.0f), 0.5f, 0.5f * 0.03f);
    EXPECT_NEAR(tableInverseSqrt(100.0f), 0.1f, 0.1f * 0.03f);
    EXPECT_GT(table[0], 1e19f);           // the denormal range
    EXPECT_TRUE(std::isnan(table[2047])); // NaN patterns
}

} // namespace
