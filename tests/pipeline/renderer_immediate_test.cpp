// The immediate interface: material batches, screen quads and their viewport clipping,
// line batches and clipped lines.

#include "engine/screen_quad.h"
#include "tests/pipeline/pipeline_fixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAreArray;
using Calls = std::vector<std::string>;

// With both flags 0 the batch opens with depth writing and depth testing off. No quad is drawn
// between begin and end, so the list holds only the set-up and the reset, without a "begin" line.
TEST_F(PipelineTest, AMaterialBatchSetsDepthBlendAndBucketStateThenResets) {
    Material* m = material("layer");
    m->blendMode = kBlendAlpha;
    m->texture1 = texture(9);
    Renderer& r = renderer();
    r.beginMaterial(*m, 0, 0);
    r.endBatch();
    const Calls expected = {
        "depthMask false", "disable GL_DEPTH_TEST", "enable GL_BLEND", "activeTexture GL_TEXTURE0",
        "bindTexture GL_TEXTURE_2D 9", "enable GL_TEXTURE_2D", "activeTexture GL_TEXTURE1",
        "disable GL_TEXTURE_2D", "activeTexture GL_TEXTURE0",
        "blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA",
        // a batch without vertices draws nothing
        "activeTexture GL_TEXTURE0", "disable GL_TEXTURE_2D", "activeTexture GL_TEXTURE1",
        "disable GL_TEXTURE_2D", "disable GL_BLEND", "depthMask true", "enable GL_DEPTH_TEST",
        "alphaFunc GL_GREATER 0.1", "disable GL_ALPHA_TEST"};
    EXPECT_THAT(recordedCalls(), ElementsAreArray(expected));
    // The fixture owns the texture, so the material lets go of it before TearDown destroys the
    // scene.
    m->texture1 = nullptr;
}

TEST_F(PipelineTest, TheDefaultQuadCoversTheWholeViewport) {
    Material* m = material("flat");
    m->shading = kShadingUnlit;
    m->colour = {0.5f, 0.25f, 1, 1};
    ScreenQuad quad(m, 0);
    Renderer& r = renderer();
    r.beginMaterial(*m, 1, 1);
    // Drops the set-up of the batch, so that what is compared comes from the quad and the end of
    // the batch.
    clearRecordedCalls();
    r.drawQuad(quad);
    r.endBatch();
    const std::string z = "-0.476191";
    // The quad goes out as two triangles over corners 0, 1, 2 and 0, 2, 3. On a 640 × 480 screen
    // the edges lie at 0 and 639, 479 and 0.
    EXPECT_THAT(
        recordedWith("vertex"),
        ElementsAreArray(Calls{"vertex3 0 479 " + z, "vertex3 639 479 " + z, "vertex3 639 0 " + z,
                               "vertex3 0 479 " + z, "vertex3 639 0 " + z, "vertex3 0 0 " + z}));
    EXPECT_THAT(recordedWith("color"), ElementsAreArray(Calls(6, "color 0.5 0.25 1 1")));
}

TEST_F(PipelineTest, AQuadHalfOffTheLeftEdgeIsCutWithItsTextureCoordinates) {
    Material* m = material("picture");
    m->texture1 = texture(3);
    ScreenQuad quad(m, 0);
    // Positions are fractions of the viewport with a depth of 2. The left edge at -0.5 is cut at
    // 0, halfway to 0.5, so u there becomes 0.5. The right edge lands at 0.5 × 639 = 319.5, sent
    // as 319.5 × 2 = 639; the y of 0 becomes 479, sent as 958.
    quad.setPosition(0, -0.5f, 0, 2);
    quad.setPosition(1, 0.5f, 0, 2);
    quad.setPosition(2, 0.5f, 1, 2);
    quad.setPosition(3, -0.5f, 1, 2);
    Renderer& r = renderer();
    // Read before the draw. The count ends one higher instead of level, so the cut copy did not
    // come from the faces that were free at this point.
    const size_t freeBefore = enginePools().freeFaceCount(4);
    r.beginMaterial(*m, 1, 1);
    clearRecordedCalls();
    r.drawQuad(quad);
    r.endBatch();
    // The right half: x from 0 to 319.5, u from 0.5 to 1 (vertex4 carries x × depth).
    const Calls coordinates = recordedWith("texCoord");
    const Calls vertices = recordedWith("vertex4");
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_THAT(coordinates,
                ElementsAreArray({"texCoord 0.5 0", "texCoord 1 0", "texCoord 1 1",
                                  "texCoord 0.5 0", "texCoord 1 1", "texCoord 0.5 1"}));
    EXPECT_EQ(vertices[0], "vertex4 0 958 -1 2");
    EXPECT_EQ(vertices[1], "vertex4 639 958 -1 2");
    EXPECT_EQ(enginePools().freeFaceCount(4), freeBefore + 1); // the cut copy went back
    m->texture1 = nullptr;
}

TEST_F(PipelineTest, AQuadEntirelyOutsideDrawsNothing) {
    Material* m = material("gone");
    ScreenQuad quad(m, 0);
    // The default quad spans 0 to 1 in x; moved by 2 it spans 2 to 3, wholly past the right edge.
    for (int i = 0; i < 4; ++i)
        quad.positions[i][0] += 2;
    renderer().beginMaterial(*m, 1, 1);
    clearRecordedCalls();
    renderer().drawQuad(quad);
    // Checked before endBatch, which writes reset calls of its own even for an empty batch.
    EXPECT_TRUE(recordedCalls().empty());
    renderer().endBatch();
}

TEST_F(PipelineTest, LineBatchesSetTheBlendOfTheirMode) {
    struct Case {
        int32_t mode;
        Calls blend;
    };
    // Mode 9 behaves like mode 0 here: neither adds a blend call. The arguments 0 and 1 of
    // beginLines give the depth lines common to all cases, writing off and testing on.
    const Case cases[] = {
        {0, {}},
        {3, {"enable GL_BLEND", "blendFunc GL_ONE GL_ONE"}},
        {5, {"enable GL_BLEND", "blendFunc GL_SRC_ALPHA GL_ONE"}},
        {8, {"enable GL_BLEND", "blendFunc GL_DST_COLOR GL_ONE"}},
        {9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        clearRecordedCalls();
        renderer().beginLines(c.mode, 0, 1);
        Calls expected = {"depthMask false", "enable GL_DEPTH_TEST"};
        expected.insert(expected.end(), c.blend.begin(), c.blend.end());
        EXPECT_THAT(recordedCalls(), ElementsAreArray(expected));
    }
}

TEST_F(PipelineTest, A2DLineIsCutAtTheViewportEdgeWithItsColour) {
    // Fractions of the viewport again: y is 0.5 × 479 = 239.5 at both ends. Alpha is 1 at both
    // ends, so the cut leaves it at 1 while the other channels halve.
    const float p[2] = {-1, 0.5f};
    const float q[2] = {1, 0.5f};
    const float colours[2][4] = {{0, 0, 0, 1}, {1, 1, 1, 1}};
    renderer().beginLines(kBlendAdd, 0, 1);
    clearRecordedCalls();
    renderer().drawLine2D(p, q, colours);
    renderer().endBatch();
    // From x = −639 to 639: the left end moves to x = 0, halfway, with half the colour.
    EXPECT_THAT(recordedDrawing(),
                ElementsAreArray({"color 0.5 0.5 0.5 1", "vertex3 0 239.5 -4.57764e-05",
                                  "color 1 1 1 1", "vertex3 639 239.5 -4.57764e-05"}));
}

TEST_F(PipelineTest, A3DLineReachingBehindTheCameraIsCutAtTheNearPlane) {
    // drawLine3D stamps the vertices with the frame counter of the current scene, so the scene
    // must be made current before the draw. The value 7 is there to be found again in frameStamp.
    scene->frameCounter = 7;
    Vertex a, b;
    a.world = {0, 0, 50};  // 50 in front
    b.world = {0, 0, 150}; // 50 behind
    const float colours[2][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    setCurrentScene(scene.get());
    renderer().beginLines(kBlendAdd, 0, 1);
    renderer().drawLine3D(a, b, colours);
    renderer().endBatch();
    EXPECT_EQ(a.frameStamp, 7);
    EXPECT_EQ(b.clipFlags, uint32_t{kClipNear});
    const Calls calls = recordedDrawing();
    ASSERT_EQ(calls.size(), 4u);
    // Lines alternate colour and vertex, so index 1 is the first end. Its z is -1/depth: -1/50 =
    // -0.02, and at the near plane -1/2 = -0.5.
    EXPECT_EQ(calls[1], "vertex3 319.5 239.5 -0.02");
    // The near end at depth 2 (the near plane): 48/100 of the way, colour mixed likewise.
    EXPECT_EQ(calls[2], "color 0.52 0 0.48 1");
    EXPECT_EQ(calls[3], "vertex3 319.5 239.5 -0.5");
}
