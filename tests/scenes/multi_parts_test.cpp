// The pieces of Multi's parts on their own: the zoom blur and its glide, the star's ripple and
// echoes, the column's bones, and the letters as the archive gives them, seen through their
// cameras.

#include "data/archive_manager.h"
#include "effects/glide.h"
#include "engine/deformer.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/scene.h"
#include "platform/gl_table.h"
#include "scenes/colonne/column_twist.h"
#include "scenes/etoile/mesh_ripple.h"
#include "scenes/etoile/scale_echo.h"
#include "scenes/lettres/lettres.h"
#include "scenes/lettres/zoom_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each test gets its own engine, started at 640 by 480; the letters' test counts on that size for
// its bounds of 639, 479 and 0.3 * 480.
class MultiParts : public testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        useGlTable(nullGlTable());
    }
    void TearDown() override { stopEngine(); }
};

// Filled through the camera callback and shared by all the cases, so it has to be cleared before
// each drawing or the numbers of the last case would lead the list.
std::vector<float> g_fovs;
// Takes the field of view at the moment of the callback: drawZoomBlur puts the old one back before
// it returns, so reading the camera afterwards would show none of the widening.
void recordFov(Camera& camera, float, int) { g_fovs.push_back(camera.fov); }

TEST_F(MultiParts, ZoomBlurWidensTheFieldOfViewUpTo120ThenGivesItBack) {
    struct Case {
        float fov, spread;
        std::vector<float> drawn;
    };
    // Drawing i is expected at min(fov + i * spread, 120). With 100 and 8, the third is 116 and
    // the fourth would be 124, so it stops at 120. A spread of 0 still gives eight drawings, and a
    // camera already at 130 is drawn at 120 from the first one on.
    const Case cases[] = {
        {40, 4, {40, 44, 48, 52, 56, 60, 64, 68}},
        {100, 8, {100, 108, 116, 120, 120, 120, 120, 120}},
        {40, 0, {40, 40, 40, 40, 40, 40, 40, 40}},
        {130, 1, {120, 120, 120, 120, 120, 120, 120, 120}},
    };
    for (const Case& c : cases) {
        Scene scene;
        Camera& camera = *scene.currentCamera;
        camera.fov = c.fov;
        camera.cameraCallback = recordFov;
        g_fovs.clear();
        drawZoomBlur(scene, c.spread, 16.0f);
        EXPECT_EQ(g_fovs, c.drawn) << c.fov << " + " << c.spread;
        // The value given back is the camera's own and not the limited one: in the last case it
        // has to be 130 again although every drawing used 120.
        EXPECT_EQ(camera.fov, c.fov) << "its own field of view back";
        // The 16 frames must pass once for the whole blur. If each of the eight drawings advanced
        // the scene by all 16, the time would read 128.
        EXPECT_FLOAT_EQ(scene.time, 16.0f) << "the frames are shared among the drawings";
    }
}

TEST_F(MultiParts, ZoomGlideRunsDownToNothingAndStops) {
    Glide zoom; // as Lettres runs it for a letter's flight
    // From 1 to 0 in 0.45, so after 0.15 a third of the way is done and 2/3 is left.
    zoom.start(1.0f, 0.0f, 0.45f);
    zoom.advance(0.15f);
    EXPECT_NEAR(zoom.value, 2.0f / 3.0f, 1e-6f);
    // The extra 1e-4 carries the sum past 0.45 whatever the float rounding of 0.15 + 0.3. The
    // value is then compared exactly, so an overshoot below zero would fail too.
    zoom.advance(0.3f + 1e-4f);
    EXPECT_EQ(zoom.value, 0.0f) << "it lands on its target";
    zoom.advance(1.0f);
    EXPECT_EQ(zoom.value, 0.0f);
}

TEST_F(MultiParts, RippleRunsOutFromTheStillCentre) {
    SceneObject star;
    // The distances from the origin are 100, 10, 0, 60 and 40, out of order on purpose: the
    // ripple's entries have to come back sorted, while each still points at its own vertex in the
    // mesh.
    const Vec3 points[] = {{0, 0, 100}, {10, 0, 0}, {0, 0, 0}, {-60, 0, 0}, {0, 40, 0}};
    star.allocateMesh(5, 0, 0);
    for (int i = 0; i < 5; ++i)
        star.vertices[i].position = points[i];
    MeshRipple ripple(star, 20.0f, 6.28f);
    std::vector<float> distances;
    for (const MeshRipple::Entry& e : ripple.entries)
        distances.push_back(e.distance);
    EXPECT_EQ(distances, (std::vector<float>{0, 10, 40, 60, 100})) << "nearest first";
    // weight: 0 at the centre, distance / 40 inside 40 units, 1 beyond
    const float weights[] = {0.0f, 0.25f, 1.0f, 1.0f, 1.0f};
    // A vertex swings along its direction by weight * 20 * cos(t + phase), where each rank adds a
    // fifth of 6.28 to the phase. At t = 0 the vertex at distance 10 has rank 1 and weight 0.25,
    // so it moves 5 * cos(1.256), about 1.55. Each update starts from the rest position, so the
    // times may jump without any error adding up.
    for (float t : {0.0f, 0.7f, 2.5f, 100.0f}) {
        ripple.update(t);
        for (int rank = 0; rank < 5; ++rank) {
            const MeshRipple::Entry& e = ripple.entries[rank];
            const float moved = weights[rank] * 20.0f * std::cos(t + 6.28f * 0.2f * rank);
            const Vec3 expected = e.rest + e.direction * moved;
            EXPECT_NEAR(e.vertex->position.x, expected.x, 1e-3f) << t << " rank " << rank;
            EXPECT_NEAR(e.vertex->position.y, expected.y, 1e-3f) << t << " rank " << rank;
            EXPECT_NEAR(e.vertex->position.z, expected.z, 1e-3f) << t << " rank " << rank;
            // No object or scene update runs in this test, so the ripple itself has to write the
            // world position along with the local one.
            EXPECT_EQ(e.vertex->world.x, e.vertex->position.x) << "world positions follow";
        }
        // Vertex 2 of the mesh is the origin, which is rank 0 among the entries; its weight of 0
        // cancels the cosine at every time.
        EXPECT_EQ(star.vertices[2].position.x, 0.0f) << "the centre never moves";
    }
}

TEST_F(MultiParts, EchoesWrapToTheObjectsSizeAndGiveTheMaterialBack) {
    Scene scene;
    SceneObject* star = new SceneObject;
    scene.addObject(star);
    star->allocateMesh(3, 3, 1);
    const Vec3 points[] = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        // A single triangle wired by hand: the corners point at the vertices and the face at the
        // corners. The world positions start equal to the local ones, which the last check of the
        // test depends on.
        star->vertices[i].position = star->vertices[i].world = points[i];
        star->corners[i].vertex = &star->vertices[i];
        star->faces[0].corners[i] = &star->corners[i];
    }
    Material& material = *scene.findOrCreateMaterial("Star");
    material.setBlendMode(kBlendNone);
    star->faces[0].material = &material;
    star->worldMatrix.t = {5, 6, 7};

    ScaleEcho echo(scene, *star);
    echo.draw(0.45f);
    EXPECT_FLOAT_EQ(echo.a, 1.9f);
    EXPECT_FLOAT_EQ(echo.b, 0.95f);
    // b grows by the amount passed, from 0.95 to 1.05. a goes past its limit and is set to exactly
    // 1, so whatever it had beyond 2 is dropped and not carried over.
    echo.draw(0.1f);
    EXPECT_EQ(echo.a, 1.0f) << "past twice the size it starts again at the object's own";
    EXPECT_FLOAT_EQ(echo.b, 1.05f);
    // Nine draws bring b to 1.95 and the tenth would make it 2.05, so the loop ends right on the
    // wrap.
    for (int i = 0; i < 10; ++i) // 1.05 + 1.0 passes 2
        echo.draw(0.1f);
    EXPECT_EQ(echo.b, 1.0f);
    // The echoes are drawn with the object's own material, so its blend mode and alpha must be
    // back as they were and it must still belong to a bucket once the drawing is over.
    EXPECT_EQ(material.blendMode, kBlendNone);
    EXPECT_EQ(material.colour.a, 1.0f);
    EXPECT_NE(material.bucket, nullptr);
    EXPECT_EQ(star->worldMatrix.row[0].x, 1.0f) << "the object keeps its own size";
    // The local height 10 plus the matrix's 6. The test had set this world position to 10, so 16
    // shows that it was worked out again from the matrix at its own size.
    EXPECT_EQ(star->vertices[1].world.y, 16.0f);
}

TEST_F(MultiParts, ColumnBonesTurnAboutTheirWavingAxesAndLeaveFarVerticesAlone) {
    SceneObject column;
    column.allocateMesh(3, 0, 0);
    column.localMatrix.t = column.worldMatrix.t = {300, 0, -200};
    // The first vertex is 300 units from the top bone and the second about 431 from the one at
    // -1190, both within reach. The third is 5000 units away from the column's axis, beyond all
    // the bones.
    const Vec3 points[] = {{600, 2070, -200}, {300, -1500, 100}, {5300, 0, -200}};
    for (int i = 0; i < 3; ++i)
        column.vertices[i].position = points[i];
    ColumnTwist twist(column);
    const float heights[] = {2070, 1150, 220, -1190, -2030};
    // The bones stand at the column's own x and z, one above the other, and not at offsets
    // measured from the column.
    for (int k = 0; k < kColumnBones; ++k) {
        const Vec3 at = twist.bones[k]->localMatrix.t;
        EXPECT_EQ(at.x, 300.0f);
        EXPECT_EQ(at.y, heights[k]);
        EXPECT_EQ(at.z, -200.0f);
    }
    ASSERT_EQ(column.deformer->vertices.size(), 2u) << "beyond 1200 units of every bone: none";

    const float time = 1.7f;
    twist.update(time);
    // Two checks pin each rotation down: the axis must come through it unchanged, and the trace of
    // a rotation matrix is 1 + 2 * cos(angle). For bone 0 at 1.7 the angle is about 0.149, so the
    // trace is about 2.978. The trace is the same for a turn either way, so the direction of the
    // turn is not tested.
    for (int k = 0; k < kColumnBones; ++k) {
        const Matrix& m = twist.bones[k]->localMatrix;
        const Vec3 axis = normalise({0.5f * std::sin(2.0f * k + 0.4f * time), 1.0f,
                                     0.5f * std::cos(2.3f * k + 0.6f * time + 0.416f)});
        const Vec3 turned = rotateVector(m, axis);
        EXPECT_NEAR(turned.x, axis.x, 1e-5f) << "bone " << k << " turns about its axis";
        EXPECT_NEAR(turned.y, axis.y, 1e-5f) << "bone " << k;
        EXPECT_NEAR(turned.z, axis.z, 1e-5f) << "bone " << k;
        const float angle = std::fabs(std::sin(k + 1.91f * time)) * 0.45f * 3.14159265f;
        const float trace = m.row[0].x + m.row[1].y + m.row[2].z;
        EXPECT_NEAR(trace, 1.0f + 2.0f * std::cos(angle), 1e-5f) << "bone " << k;
    }
    // twist.update only sets the bones; the vertices follow when the column itself is updated. The
    // far vertex is not in the deformer's list, so it keeps its exact position.
    column.update(1.0f, nullptr);
    EXPECT_EQ(column.vertices[2].position.x, 5300.0f);
    EXPECT_EQ(column.vertices[2].position.y, 0.0f);
    EXPECT_GT(length(column.vertices[0].position - points[0]), 10.0f) << "near the top bone";
}

// A letter's vertices on screen (pixels, y up) once it has landed.
std::vector<Vec3> landedLetter(Scene& scene, float frames) {
    // The screen positions are read after this update. Passing 0 frames reads a letter again where
    // an earlier call left it.
    scene.update(frames);
    std::vector<Vec3> screen;
    for (SceneObject* o = scene.objects; o; o = o->nextSibling)
        for (const Vertex& v : o->vertices)
            screen.push_back({v.screenX, v.screenY, v.depth});
    return screen;
}

TEST_F(MultiParts, LettersReadTheRightWayRoundAndFitTheScreen) {
    // The archive has to be open before the letters are loaded, and nothing below makes sense
    // without it, hence the assert.
    ASSERT_EQ(archiveManager()->openArchive(ZUMARO_ARCHIVE), 1);
    lettresLoad();
    struct Shown {
        Scene* scene;
        float frames; // where the letters stand
    };
    std::vector<Shown> shown;
    for (int i = 0; i < kLetterCount; ++i)
        shown.push_back({lettresLetterScene(i), 60});
    shown.push_back({lettresAllScene(), 140});
    for (size_t i = 0; i < shown.size(); ++i) {
        Scene& scene = *shown[i].scene;
        // A track on the camera would drive the same field of view that the blur widens and
        // restores.
        EXPECT_EQ(scene.currentCamera->fovTrack, nullptr) << "the zoom blur sets it, " << i;
        // The list must hold a second material before its name can be read. Finding "Default" in
        // second place means that just one material comes before it.
        ASSERT_NE(scene.materials->next, nullptr) << i;
        EXPECT_EQ(scene.materials->next->name, "Default") << "one material of its own, " << i;
        const std::vector<Vec3> screen = landedLetter(scene, shown[i].frames);
        // The starting values lie outside any valid screen height, so the first vertex replaces
        // both.
        float top = 0, bottom = 1e9f;
        for (const Vec3& p : screen) {
            EXPECT_GT(p.z, kNearDepth) << i;
            EXPECT_TRUE(p.x > 0 && p.x < 639 && p.y > 0 && p.y < 479) << "on screen, " << i;
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
        EXPECT_GT(top - bottom, 0.3f * 480) << "large enough to read, " << i;
    }
    // "L" (the tenth): its foot runs to the right at the bottom, its top right is empty, so
    // the engine's camera basis shows it neither mirrored nor upside down
    const std::vector<Vec3> l = landedLetter(*lettresLetterScene(9), 0);
    // The L was already moved on by 60 frames in the loop above, so the 0 frames passed here
    // measure it in its landed place.
    float left = 1e9f, right = 0, bottom = 1e9f, top = 0;
    for (const Vec3& p : l) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const float midX = (left + right) / 2, midY = (bottom + top) / 2;
    // The vertices are counted by quarter of the letter's box. The ten pixel margin means that a
    // vertex counts as upper or right only when it is clearly past the middle. A mirrored L would
    // put its stem at the top right and one turned upside down its foot, so either would fill the
    // quarter that has to stay empty.
    int quadrants[2][2] = {}; // [upper][right]
    for (const Vec3& p : l)
        ++quadrants[p.y > midY + 10][p.x > midX + 10];
    EXPECT_EQ(quadrants[1][1], 0) << "nothing at the top right";
    EXPECT_GT(quadrants[1][0], 0) << "the stem at the top left";
    EXPECT_GT(quadrants[0][1], 0) << "the foot at the bottom right";
    lettresRelease(nullptr, 0);
}

} // namespace
