// Projection, back faces, the near-plane path and clipping of faces against the camera's
// planes.

#include "engine/clipping.h"
#include "engine/pipeline.h"
#include "engine/polygon_copies.h"
#include "engine/projection.h"
#include "engine/record_pools.h"
#include "tests/pipeline/pipeline_fixture.h"

#include <cmath>

TEST_F(PipelineTest, ProjectionGivesScreenPositionAndClipFlags) {
    struct Case {
        Vec3 world;
        float screenX, screenY;
        uint32_t flags;
    };
    // Eye (0, 0, 100) looking down −z, fov 90: the camera's right is world −x; x / depth ±1
    // reaches the edges, y × 4/3.
    const Case cases[] = {
        {{5, 0, 90}, 319.5f - 319.5f * 0.5f, 239.5f, 0},
        {{0, 0, 0}, 319.5f, 239.5f, 0},
        {{-60, 0, 0}, 319.5f + 319.5f * 0.6f, 239.5f, 0},
        {{101, 0, 0}, 0, 0, kClipLeft},
        {{-101, 0, 0}, 0, 0, kClipRight},
        {{0, 80, 0}, 0, 0, kClipAbove},
        {{0, -80, 0}, 0, 0, kClipBelow},
        {{-200, -80, 0}, 0, 0, kClipRight | kClipBelow},
        {{0, 0, 98.5f}, 0, 0, kClipNear},
    };
    const ProjectionView view = projectionViewOf(*scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << " " << c.world.y << " " << c.world.z);
        Vertex v;
        v.world = c.world;
        projectVertex(view, v);
        EXPECT_EQ(v.clipFlags, c.flags);
        EXPECT_EQ(v.frameStamp, view.frame);
        if (c.flags == 0) {
            EXPECT_NEAR(v.screenX, c.screenX, 1e-3);
            EXPECT_NEAR(v.screenY, c.screenY, 1e-3);
            EXPECT_FLOAT_EQ(v.inverseDepth, 1.0f / (100 - c.world.z));
        }
    }
}

TEST_F(PipelineTest, AVertexIsProjectedOncePerFrame) {
    const ProjectionView view = projectionViewOf(*scene);
    Vertex v;
    v.world = {0, 0, 0};
    projectVertex(view, v);
    v.world = {50, 0, 0}; // moved after its projection: the frame keeps the first one
    projectVertex(view, v);
    EXPECT_FLOAT_EQ(v.screenX, 319.5f);
}

TEST_F(PipelineTest, BackFacesAreMarkedUnlessTheMaterialIsTwoSided) {
    Material* single = material("single");
    Material* twoSided = material("double");
    twoSided->twoSided = 1;
    // Wound away from the camera.
    SceneObject* away = mesh({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 1, 2}}, single);
    SceneObject* kept = mesh({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{0, 1, 2}}, twoSided);
    SceneObject* facing = mesh({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}, {{0, 1, 2}}, single);
    for (SceneObject* o : {away, kept, facing})
        markBackFaces(*o, *scene->currentCamera);
    EXPECT_TRUE(away->faces[0].stateFlags & kFaceTurnedAway);
    EXPECT_FALSE(kept->faces[0].stateFlags & kFaceTurnedAway);
    EXPECT_FALSE(facing->faces[0].stateFlags & kFaceTurnedAway);
}

// Clips the object's first face as the Renderer would, after projecting it.
static Face* clipFirstFace(Scene& scene, SceneObject& object) {
    const ProjectionView view = projectionViewOf(scene);
    for (Vertex& v : object.vertices)
        projectVertex(view, v);
    return clipFace(enginePools(), object.faces[0], *scene.currentCamera, view);
}

TEST_F(PipelineTest, NearPlaneClippingDropsOrReshapesFaces) {
    Material* m = material("m");
    // Entirely behind the camera.
    SceneObject* behind = mesh({{0, 0, 120}, {0, 10, 120}, {10, 0, 120}}, {{0, 1, 2}}, m);
    EXPECT_EQ(clipFirstFace(*scene, *behind), nullptr);
    // One corner behind: a quadrilateral whose new corners lie on the near plane (depth 2).
    SceneObject* oneBehind = mesh({{0, 0, 50}, {0, 1, 50}, {0, 0, 150}}, {{0, 1, 2}}, m);
    Face* cut = clipFirstFace(*scene, *oneBehind);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->cornerCount, 4u);
    EXPECT_TRUE(cut->stateFlags & kFaceIsCopy);
    EXPECT_EQ(cut->corners[0], oneBehind->faces[0].corners[0]); // kept corners are shared
    int onPlane = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        const Vertex& v = *cut->corners[i]->vertex;
        if (std::fabs(v.depth - 2) < 1e-4f) ++onPlane;
        EXPECT_EQ(v.clipFlags & kClipNear, 0u);
    }
    EXPECT_EQ(onPlane, 2);
    // The edge along the plane is not flagged; the others keep their flags.
    EXPECT_EQ(cut->edgeFlags, 0b1011u);
    releaseCopyFace(enginePools(), cut);
    EXPECT_EQ(oneBehind->corners[0].useCount, 1u);
}

TEST_F(PipelineTest, AFaceHalfOffTheLeftEdgeIsCutWithWorldSpaceTextureCoordinates) {
    Material* m = material("m");
    // Far corner at depth 200 off the left edge (world +x is screen left), near corners at
    // depth 50 on screen; the left plane lies at x = depth.
    SceneObject* object = mesh({{300, 0, -100}, {-30, 20, 50}, {-30, -20, 50}}, {{0, 1, 2}}, m);
    object->corners[0].u1 = 0;
    object->corners[1].u1 = 1;
    object->corners[2].u1 = 1;
    Face* cut = clipFirstFace(*scene, *object);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->cornerCount, 4u);
    for (uint32_t i = 0; i < cut->cornerCount; ++i) {
        const Corner& corner = *cut->corners[i];
        if (corner.vertex == &object->vertices[1] || corner.vertex == &object->vertices[2]) {
            continue;
        }
        // On the left plane x = 100 − z, u as a linear function of world position.
        const Vec3 w = corner.vertex->world;
        EXPECT_NEAR(w.x, 100 - w.z, 1e-2);
        const float t = (300 - w.x) / 330; // from corner 0 towards the others
        EXPECT_NEAR(corner.u1, t, 1e-4);
        EXPECT_NEAR(corner.vertex->screenX, 0, 1e-2);
    }
    releaseCopyFace(enginePools(), cut);
}

TEST_F(PipelineTest, ANearPlaneObjectCullsInScreenSpaceAndSkipsItsChildren) {
    Material* m = material("m");
    m->shading = kShadingUnlit;
    // A face with a corner behind the camera, wound towards it, and its turned-away twin.
    const std::vector<Vec3> points = {{-10, -10, 50}, {-10, 10, 50}, {40, 0, 150}};
    SceneObject* twin = mesh(points, {{1, 0, 2}}, m);
    twin->options |= kOptionNearPlanePath;
    SceneObject* child = mesh({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}, {{0, 1, 2}}, m);
    scene->objects = child->nextSibling; // out of the top level, under the twin
    child->nextSibling = nullptr;
    twin->addChild(child);
    scene->update(0);
    EXPECT_TRUE(recordedWith("vertex3").empty());

    SceneObject* facing = mesh(points, {{0, 1, 2}}, m);
    facing->options |= kOptionNearPlanePath;
    clearRecordedCalls();
    scene->update(0);
    const size_t drawn = recordedWith("vertex3").size();
    EXPECT_GE(drawn, 6u); // cut to at least a quadrilateral
    EXPECT_EQ(drawn % 3, 0u);
}
