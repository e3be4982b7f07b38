// The frame's passes: the GL state sequence of every blend mode and texture combination,
// the transparent sort, the overbright pass, edge lines and the bucket bookkeeping.

#include "tests/pipeline/pipeline_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using Calls = std::vector<std::string>;

namespace {

// Every expected frame starts with these calls, whatever the scene holds, which makes a frame
// independent of the state left by earlier drawing.
const Calls kResetState = {
    "activeTexture GL_TEXTURE0", "disable GL_TEXTURE_2D",    "activeTexture GL_TEXTURE1",
    "disable GL_TEXTURE_2D",     "disable GL_BLEND",         "depthMask true",
    "enable GL_DEPTH_TEST",      "alphaFunc GL_GREATER 0.1", "disable GL_ALPHA_TEST"};

// The state of one frame with the given pass contents.
Calls frameCalls(const Calls& untextured, const Calls& textured, const Calls& holes,
                 const Calls& twoTextures, const Calls& sorted, const Calls& tail = {}) {
    Calls out = kResetState;
    auto append = [&out](const Calls& calls) { out.insert(out.end(), calls.begin(), calls.end()); };
    // The arguments follow the order of the passes: opaque without texture, opaque with one, holes
    // under the alpha test, two textures, then the blended faces. An empty argument still leaves
    // the calls that open and close its pass, since these are made even when nothing is drawn.
    out.push_back("disable GL_BLEND");
    append(untextured);
    // Unit 0 is turned on once and stays on through the holes and the two-texture pass, so buckets
    // in those passes only bind their texture. The sorted pass differs: there each bucket sets the
    // units it needs.
    append({"activeTexture GL_TEXTURE0", "enable GL_TEXTURE_2D"});
    append(textured);
    out.push_back("enable GL_ALPHA_TEST");
    append(holes);
    out.push_back("disable GL_ALPHA_TEST");
    append({"activeTexture GL_TEXTURE1", "enable GL_TEXTURE_2D"});
    append(twoTextures);
    append({"enable GL_BLEND", "depthMask false"});
    append(sorted);
    // Both units go off before the tail, because edge lines carry no texture.
    append({"activeTexture GL_TEXTURE0", "disable GL_TEXTURE_2D", "activeTexture GL_TEXTURE1",
            "disable GL_TEXTURE_2D"});
    append(tail);
    // Depth writing was turned off for the sorted pass and stays off through the tail, so it is
    // restored last.
    out.push_back("depthMask true");
    return out;
}

// recordedState leaves out colours, coordinates and vertices, so a batch of any number of
// triangles shrinks to these two lines.
const Calls kBatch = {"begin GL_TRIANGLES", "end"};
// What the sorted pass sends when its first bucket has no texture: both units are turned off
// explicitly.
const Calls kNoTextures = {"activeTexture GL_TEXTURE0", "disable GL_TEXTURE_2D",
                           "activeTexture GL_TEXTURE1", "disable GL_TEXTURE_2D"};

Calls concat(std::initializer_list<Calls> parts) {
    Calls out;
    for (const Calls& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// One material setting and the state calls of the whole frame that should result. The name also
// names the material, so each case gets a material of its own.
struct StateCase {
    const char* name;
    int32_t blendMode;
    uint32_t texture1; // GL name, 0: none
    uint32_t texture2;
    int32_t texture2Mode;
    Calls expected;
};

} // namespace

TEST_F(PipelineTest, EveryBlendModeAndTextureCombinationDrawsWithItsPassState) {
    const Calls textured5 = {"activeTexture GL_TEXTURE0", "bindTexture GL_TEXTURE_2D 5"};
    const Calls sortedTextured5 = {"activeTexture GL_TEXTURE0", "bindTexture GL_TEXTURE_2D 5",
                                   "enable GL_TEXTURE_2D",      "activeTexture GL_TEXTURE1",
                                   "disable GL_TEXTURE_2D",     "activeTexture GL_TEXTURE0"};
    // Modes 0 and 1 land in the opaque passes, modes 3 to 8 in the sorted one. A second texture
    // with mode 0 is combined by GL_ADD, with mode 4 by GL_MODULATE. A second texture without a
    // first matches no pass, so that frame contains no batch at all.
    const std::vector<StateCase> cases = {
        {"opaque", 0, 0, 0, 0, frameCalls(kBatch, {}, {}, {}, {})},
        {"opaque textured", 0, 5, 0, 0, frameCalls({}, concat({textured5, kBatch}), {}, {}, {})},
        {"hole", 1, 5, 0, 0, frameCalls({}, {}, concat({textured5, kBatch}), {}, {})},
        {"second texture added", 0, 5, 6, 0,
         frameCalls({}, {}, {},
                    concat({textured5,
                            {"activeTexture GL_TEXTURE1", "bindTexture GL_TEXTURE_2D 6",
                             "texEnvi GL_TEXTURE_ENV GL_TEXTURE_ENV_MODE GL_ADD"},
                            kBatch}),
                    {})},
        {"second texture multiplied", 0, 5, 6, 4,
         frameCalls({}, {}, {},
                    concat({textured5,
                            {"activeTexture GL_TEXTURE1", "bindTexture GL_TEXTURE_2D 6",
                             "texEnvi GL_TEXTURE_ENV GL_TEXTURE_ENV_MODE GL_MODULATE"},
                            kBatch}),
                    {})},
        {"second texture alone is not drawn", 0, 0, 6, 0, frameCalls({}, {}, {}, {}, {})},
        {"add", 3, 0, 0, 0,
         frameCalls({}, {}, {}, {}, concat({kNoTextures, {"blendFunc GL_ONE GL_ONE"}, kBatch}))},
        {"multiply", 4, 0, 0, 0,
         frameCalls({}, {}, {}, {},
                    concat({kNoTextures, {"blendFunc GL_ZERO GL_SRC_COLOR"}, kBatch}))},
        {"alpha add", 5, 0, 0, 0,
         frameCalls({}, {}, {}, {},
                    concat({kNoTextures, {"blendFunc GL_SRC_ALPHA GL_ONE"}, kBatch}))},
        {"inverse multiply", 6, 0, 0, 0,
         frameCalls({}, {}, {}, {},
                    concat({kNoTextures, {"blendFunc GL_ZERO GL_ONE_MINUS_SRC_COLOR"}, kBatch}))},
        {"alpha textured", 7, 5, 0, 0,
         frameCalls(
             {}, {}, {}, {},
             concat({sortedTextured5, {"blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA"}, kBatch}))},
        {"destination add", 8, 0, 0, 0,
         frameCalls(
             {}, {}, {}, {},
             concat({kNoTextures, {"enable GL_BLEND", "blendFunc GL_DST_COLOR GL_ONE"}, kBatch}))},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Material* m = material(c.name);
        m->blendMode = c.blendMode;
        m->texture1 = c.texture1 ? texture(c.texture1) : nullptr;
        m->texture2 = c.texture2 ? texture(c.texture2) : nullptr;
        m->texture2Mode = c.texture2Mode;
        SceneObject* object = triangleAtDepth(50, m);
        // Removes the calls of the previous case's frame, so only this update is compared.
        clearRecordedCalls();
        scene->update(0);
        EXPECT_THAT(recordedState(), ElementsAreArray(c.expected));
        object->drawMode = 0; // out of the next case's frame
        // The textures belong to the fixture, so no material may still point to them when the
        // scene is destroyed.
        m->texture1 = m->texture2 = nullptr;
    }
}

TEST_F(PipelineTest, TransparentFacesAreDrawnFarToNearUnlessSortingIsOff) {
    Material* m = material("glass");
    m->blendMode = kBlendAlpha;
    // One object, faces submitted at depths 10, 50, 30.
    std::vector<Vec3> points;
    std::vector<std::array<uint32_t, 3>> triangles;
    for (float depth : {10.0f, 50.0f, 30.0f}) {
        // Each triangle has three points of its own, so the bases are 0, 3 and 6 and no vertex is
        // shared between depths.
        const uint32_t base = points.size();
        const float z = 100 - depth;
        points.insert(points.end(), {{0, 0, z}, {0, 1, z}, {1, 0, z}});
        triangles.push_back({base, base + 1, base + 2});
    }
    mesh(points, triangles, m);
    auto firstDepths = [] {
        std::vector<std::string> depths;
        const Calls vertices = recordedWith("vertex3");
        // All three vertices of a triangle lie at one depth, so every third line is enough to tell
        // the order of the faces.
        for (size_t i = 0; i < vertices.size(); i += 3) {
            // The text after the last space is z, which is -1/depth: "-0.02" stands for depth 50,
            // "-0.0333333" for 30 and "-0.1" for 10.
            depths.push_back(vertices[i].substr(vertices[i].rfind(' ') + 1));
        }
        return depths;
    };
    scene->update(0);
    EXPECT_THAT(firstDepths(), ElementsAreArray({"-0.02", "-0.0333333", "-0.1"}));
    clearRecordedCalls();
    // Without sorting the faces come out in the order they were submitted: 10, 50, 30.
    scene->view.sortTransparent = 0;
    scene->update(0);
    EXPECT_THAT(firstDepths(), ElementsAreArray({"-0.1", "-0.02", "-0.0333333"}));
}

TEST_F(PipelineTest, SortedPassTurnsUnitZeroOffWhenSwitchingToAnUntexturedBucket) {
    Material* far = material("far");
    far->blendMode = kBlendAlpha;
    far->texture1 = texture(5);
    Material* near = material("near");
    near->blendMode = kBlendAdd;
    triangleAtDepth(80, far);
    triangleAtDepth(20, near);
    scene->update(0);
    // The far bucket already turned unit 1 off, so the switch to the near one only turns unit 0
    // off. This is shorter than the four calls an untextured bucket needs when it comes first.
    const Calls sortedPass = {"activeTexture GL_TEXTURE0",
                              "bindTexture GL_TEXTURE_2D 5",
                              "enable GL_TEXTURE_2D",
                              "activeTexture GL_TEXTURE1",
                              "disable GL_TEXTURE_2D",
                              "activeTexture GL_TEXTURE0",
                              "blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA",
                              "begin GL_TRIANGLES",
                              "end",
                              "activeTexture GL_TEXTURE0",
                              "disable GL_TEXTURE_2D",
                              "blendFunc GL_ONE GL_ONE",
                              "begin GL_TRIANGLES",
                              "end"};
    EXPECT_THAT(recordedState(), ElementsAreArray(frameCalls({}, {}, {}, {}, sortedPass)));
    far->texture1 = nullptr;
}

TEST_F(PipelineTest, LightAbove1GetsAnAdditiveUntexturedCopy) {
    // Red and blue exceed 1 and green does not, so the copy shows both the subtraction and the
    // clamp: 1.5 - 1 = 0.5, 0.5 - 1 becomes 0, 2 - 1 = 1.
    scene->ambient = {1.5f, 0.5f, 2.0f};
    Material* m = material("lit");
    m->texture1 = texture(5);
    triangleAtDepth(50, m);
    scene->update(0);
    const Calls overbright = {"activeTexture GL_TEXTURE0", "disable GL_TEXTURE_2D",
                              "activeTexture GL_TEXTURE1", "disable GL_TEXTURE_2D",
                              "enable GL_BLEND",           "blendFunc GL_SRC_ALPHA GL_ONE",
                              "begin GL_TRIANGLES",        "end"};
    const Calls textured = {"activeTexture GL_TEXTURE0", "bindTexture GL_TEXTURE_2D 5",
                            "begin GL_TRIANGLES", "end"};
    // The copy is expected in the sorted pass although its material is opaque; the face itself
    // stays in the textured pass.
    EXPECT_THAT(recordedState(), ElementsAreArray(frameCalls({}, textured, {}, {}, overbright)));
    // The face itself in full, the copy with 1.0 taken off and pulled forward.
    const std::string face = "color 1.5 0.5 2 1", copy = "color 0.5 0 1 1";
    EXPECT_THAT(recordedWith("color"), ElementsAreArray({face, face, face, copy, copy, copy}));
    // The textured face is sent as "vertex4", so the three "vertex3" lines belong to the copy. Its
    // z is a little below -1/50 = -0.02, which is nearer to the eye, so it is not hidden by its
    // own face.
    const Calls vertices = recordedWith("vertex3");
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0], "vertex3 319.5 239.5 -0.0200153");

    clearRecordedCalls();
    // With the option off there is no copy. An opaque textured face sets no blend function, so no
    // "blendFunc" line may remain.
    m->overbright = 0;
    scene->update(0);
    EXPECT_TRUE(recordedWith("blendFunc").empty());
    m->texture1 = nullptr;
}

TEST_F(PipelineTest, GouraudOverbrightCopiesClampEachVertexAtZero) {
    Material* m = material("smooth");
    m->shading = kShadingGouraud;
    SceneObject* object = triangleAtDepth(50, m);
    // Taken out of lighting, the object is drawn with the vertex colours set here.
    object->options &= ~kOptionLit;
    object->vertices[0].colour = {1.25f, 0.5f, 3.0f, 1.0f};
    scene->update(0);
    const Calls colours = recordedWith("color");
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_EQ(colours[3], "color 0.25 0 2 1");
    EXPECT_EQ(colours[4], "color 0 0 0 1");
    EXPECT_EQ(object->vertices[0].colour.r, 1.25f); // the mesh keeps its own colours
}

TEST_F(PipelineTest, EdgesGoToTheLineListOfTheirBlendMode) {
    struct Case {
        int32_t blendMode;
        Calls tail;
    };
    // Edges do not always blend like faces of the same mode: mode 3 uses GL_SRC_ALPHA GL_ONE here,
    // while its faces use GL_ONE GL_ONE. Mode 0 must turn blending off, since the sorted pass has
    // left it on.
    const Case cases[] = {
        {0, {"disable GL_BLEND", "begin GL_LINES", "end"}},
        {3, {"enable GL_BLEND", "blendFunc GL_SRC_ALPHA GL_ONE", "begin GL_LINES", "end"}},
        {6,
         {"enable GL_BLEND", "blendFunc GL_ZERO GL_ONE_MINUS_SRC_COLOR", "begin GL_LINES", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blendMode);
        Material* m = material(("wire" + std::to_string(c.blendMode)).c_str());
        m->blendMode = c.blendMode;
        m->shading = kShadingUnlit;
        SceneObject* object = triangleAtDepth(50, m);
        // Edges alone: the face is not drawn, so every pass before the tail is expected empty.
        object->drawMode = kDrawEdges;
        clearRecordedCalls();
        scene->update(0);
        EXPECT_THAT(recordedState(), ElementsAreArray(frameCalls({}, {}, {}, {}, {}, c.tail)));
        EXPECT_EQ(recordedWith("vertex3").size(), 6u); // three edges, two ends each
        object->drawMode = 0;
    }
}

TEST_F(PipelineTest, FacesAndEdgesTogetherDrawTheFaceAndACopyOfItsEdges) {
    Material* m = material("both");
    SceneObject* object = triangleAtDepth(50, m);
    object->drawMode = kDrawFaces | kDrawEdges;
    // Must be read before the update, which is where the copy is made and given back.
    const size_t freeBefore = enginePools().freeFaceCount(3);
    scene->update(0);
    // The face gives three vertices, and its three flagged edges give two each.
    EXPECT_EQ(recordedWith("vertex3").size(), 3u + 6u);
    EXPECT_EQ(enginePools().freeFaceCount(3), freeBefore + 1); // the copy went back
}

TEST_F(PipelineTest, MaterialsWithOneStateShareABucketUntilOneChanges) {
    Material* a = material("a");
    Material* b = material("b");
    // A bucket stands for a drawing state, and registerMaterial puts a material into the one that
    // matches its fields. The count of 2 below also shows that no other user shares this state.
    renderer().registerMaterial(*a);
    renderer().registerMaterial(*b);
    ASSERT_EQ(a->bucket, b->bucket);
    RenderBucket* shared = a->bucket;
    EXPECT_EQ(shared->userCount, 2);
    b->blendMode = kBlendAdd;
    // Registering again moves the material: it leaves the old bucket, whose count drops to 1, and
    // joins another. The old bucket stays in use through the first material, so the pointer kept
    // in the test remains good to compare with.
    renderer().registerMaterial(*b);
    EXPECT_NE(b->bucket, shared);
    EXPECT_EQ(a->bucket, shared);
    EXPECT_EQ(shared->userCount, 1);
    // Back to the first state: the first bucket of the list with that key.
    b->blendMode = kBlendNone;
    renderer().registerMaterial(*b);
    EXPECT_EQ(b->bucket, shared);
    EXPECT_EQ(shared->userCount, 2);
}

TEST_F(PipelineTest, TheSortedArrayNeverOverflows) {
    Material* m = material("many");
    // A blended mode, because only blended faces go through the sorted array; opaque ones would
    // not reach its limit.
    m->blendMode = kBlendAdd;
    std::vector<Vec3> points;
    std::vector<std::array<uint32_t, 3>> triangles;
    // One hundred faces more than the array holds. The surplus is dropped without an error, and
    // exactly kSortedPolygonCapacity faces of three vertices each are drawn.
    for (uint32_t i = 0; i < kSortedPolygonCapacity + 100; ++i) {
        const uint32_t base = points.size();
        points.insert(points.end(), {{0, 0, 50}, {0, 1, 50}, {1, 0, 50}});
        triangles.push_back({base, base + 1, base + 2});
    }
    mesh(points, triangles, m);
    scene->update(0);
    EXPECT_EQ(recordedWith("vertex3").size(), 3u * kSortedPolygonCapacity);
}

TEST_F(PipelineTest, ViewStatesNestAndRestore) {
    Renderer& r = renderer();
    const ViewState original = r.viewState();
    // The first push saves the original state and the second the changed one. Popping returns them
    // in reverse: first alphaReference 0.5, then the original value, even though the original was
    // set by hand in between.
    r.pushViewport();
    ViewState changed = original;
    changed.alphaReference = 0.5f;
    changed.sortTransparent = 0;
    r.setViewState(changed);
    r.pushViewport();
    r.setViewState(original);
    r.popViewport();
    EXPECT_EQ(r.viewState().alphaReference, 0.5f);
    r.popViewport();
    EXPECT_EQ(r.viewState().alphaReference, original.alphaReference);
    EXPECT_EQ(r.viewState().sortTransparent, 1);
    r.popViewport(); // nothing saved: nothing happens
    // The right edge is the last pixel column, 640 - 1 = 639, not the width.
    EXPECT_EQ(r.viewState().viewport.right, 639);
}

TEST_F(PipelineTest, TexturedEmittersScaleAndOffsetEachPairAndSendHomogeneousVertices) {
    Material* m = material("layers");
    m->texture1 = texture(5);
    m->texture2 = texture(6);
    // Each coordinate is multiplied by its scale and then moved by its offset, separately for each
    // texture. Corner 1 gives 0.25 × 2 = 0.5 and 1 + 0.5 = 1.5 for the first, 0.75 and 0.5 × 3 =
    // 1.5 for the second.
    m->texture1Scale[0] = 2;
    m->texture1Offset[1] = 0.5f;
    m->texture2Scale[1] = 3;
    SceneObject* object = triangleAtDepth(50, m);
    object->corners[1].u1 = 0.25f;
    object->corners[1].v1 = 1;
    object->corners[1].u2 = 0.75f;
    object->corners[1].v2 = 0.5f;
    scene->update(0);
    const Calls coordinates = recordedWith("multiTexCoord");
    ASSERT_EQ(coordinates.size(), 6u);
    EXPECT_EQ(coordinates[2], "multiTexCoord GL_TEXTURE0 0.5 1.5");
    EXPECT_EQ(coordinates[3], "multiTexCoord GL_TEXTURE1 0.75 1.5");
    // Screen position × depth, −1, depth: the vertex at the view centre, 50 away.
    EXPECT_EQ(recordedWith("vertex4")[0], "vertex4 15975 11975 -1 50");
    m->texture1 = m->texture2 = nullptr;
}
