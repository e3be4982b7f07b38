// Edge lists (neighbours, silhouettes, extruded quads), segment tests with and without the
// ray tree, and the bone deformer.

#include "engine/deformer.h"
#include "engine/edge_list.h"
#include "engine/pipeline.h"
#include "engine/ray_tree.h"
#include "tests/pipeline/pipeline_fixture.h"

#include <cmath>

namespace {

// A closed tetrahedron, every edge flagged, faces wound outwards.
const std::vector<Vec3> kTetrahedron = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
// Corners run clockwise seen from outside: the first two sides of face 0, 1, 2 have a cross
// product along +z, into the solid, so its front is the -z side. Faces wound alike pass a shared
// edge in opposite directions, which the twin check below relies on.
const std::vector<std::array<uint32_t, 3>> kTetrahedronFaces = {
    {0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}};

} // namespace

// Four faces with three sides each give 12 records for the solid's 6 edges. On a closed mesh none
// of them may lack a neighbour.
TEST_F(PipelineTest, AClosedMeshGivesEveryEdgeTwiceWithTheOtherFaceAsNeighbour) {
    SceneObject* object = mesh(kTetrahedron, kTetrahedronFaces, material("m"));
    scene->buildEdgeListsAll();
    ASSERT_NE(object->edgeList, nullptr);
    const std::vector<Edge>& edges = object->edgeList->edges;
    ASSERT_EQ(edges.size(), 12u);
    for (const Edge& edge : edges) {
        ASSERT_NE(edge.neighbour, nullptr);
        EXPECT_NE(edge.neighbour, edge.owner);
        // The twin edge runs the other way, owned by the neighbour.
        int twins = 0;
        for (const Edge& other : edges) {
            twins += other.a == edge.b && other.b == edge.a && other.owner == edge.neighbour;
        }
        EXPECT_EQ(twins, 1);
    }
}

TEST_F(PipelineTest, SilhouettesDrawBorderEdgesAndEdgesWhereFacingChanges) {
    Material* m = material("m");
    // Two triangles sharing the edge 1–2: one faces the camera, one is folded away.
    SceneObject* object =
        mesh({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {5, 5, -10}}, {{0, 1, 2}, {1, 3, 2}}, m);
    scene->buildEdgeListsAll();
    markBackFaces(*object, *scene->currentCamera);
    ASSERT_FALSE(object->faces[0].stateFlags & kFaceTurnedAway);
    EdgeList& list = *object->edgeList;
    // Counts the lines drawn in one mode. Earlier records are cleared first so that only this call
    // counts, and the vertices are halved because a line has two ends.
    auto drawnLines = [&](int mode) {
        clearRecordedCalls();
        renderer().beginLines(kBlendAdd, 0, 1);
        list.drawEdges(mode, nullptr);
        renderer().endBatch();
        return recordedWith("vertex3").size() / 2;
    };
    EXPECT_EQ(drawnLines(kEdgesAll), 6u);
    // Face 0 is known to face the camera, so this flag alone tells whether the facing changes
    // across the shared edge. If it does, that edge's two records join the borders: 4 + 2 = 6
    // lines.
    const bool secondFaces = !(object->faces[1].stateFlags & kFaceTurnedAway);
    // Borders: 4 edges; the shared edge twice when the facing differs.
    EXPECT_EQ(drawnLines(kEdgesSilhouette), secondFaces ? 4u : 6u);
}

TEST_F(PipelineTest, ExtrudedEdgeQuadsAreSubmittedAsFaces) {
    Material* m = material("m");
    Material* shaft = material("shaft");
    shaft->shading = kShadingUnlit;
    SceneObject* object = mesh({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}, {{0, 1, 2}}, m);
    object->drawMode = 0;
    scene->buildEdgeListsAll();
    markBackFaces(*object, *scene->currentCamera);
    EdgeList& list = *object->edgeList;
    list.pullPoint = {3, 3, 50};
    list.pullLength = 20;
    list.drawEdges(kEdgesExtruded, shaft);
    // The quads have to be drawn before their faces are given back, so the free count is read only
    // after both calls.
    renderer().flush();
    renderer().releaseFrame();
    EXPECT_EQ(recordedWith("vertex3").size(), 3u * 6u); // three quads, two triangles each
    EXPECT_EQ(enginePools().freeFaceCount(4), 3u);      // all returned with the frame
}

class SegmentTest : public PipelineTest {
  protected:
    // A wall in the plane z = `z`, facing +z, spanning ±10 in x and y.
    SceneObject* wall(float z) {
        // The triangles meet on the diagonal x + y = 0. The point (-9.5, -9.5) used below falls in
        // the first and (1, 1) in the second, so both get tested.
        return mesh({{-10, -10, z}, {-10, 10, z}, {10, -10, z}, {10, 10, z}},
                    {{0, 1, 2}, {1, 3, 2}}, material("wall"));
    }
};

TEST_F(SegmentTest, FacesAreHitOnlyFromTheFrontAndClearOfThePlane) {
    SceneObject* object = wall(0);
    struct Case {
        const char* name;
        Vec3 p, q;
        int hits;
    };
    const Case cases[] = {
        {"through from the front", {1, 1, 5}, {1, 1, -5}, 1},
        {"from behind", {1, 1, -5}, {1, 1, 5}, 0},
        {"ending 0.005 before the plane", {1, 1, 5}, {1, 1, 0.005f}, 0},
        {"beside the wall", {15, 1, 5}, {15, 1, -5}, 0},
        {"near a corner, inside", {-9.5f, -9.5f, 5}, {-9.5f, -9.5f, -5}, 1},
        {"short of the wall", {1, 1, 5}, {1, 1, 1}, 0},
    };
    for (bool withTree : {false, true}) {
        if (withTree) scene->buildRayTreesAll();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (withTree ? " (tree)" : ""));
            EXPECT_EQ(scene->segmentHitsAnything(c.p, c.q), c.hits);
        }
    }
    // The tree from the second pass is still in place, so clearing the option must hide the object
    // even when it has one.
    object->options &= ~kOptionSolid;
    EXPECT_EQ(scene->segmentHitsAnything({1, 1, 5}, {1, 1, -5}), 0);
}

TEST_F(SegmentTest, TheNearerOfTwoWallsIsReportedWithItsHitPoint) {
    for (bool withTree : {false, true}) {
        SCOPED_TRACE(withTree);
        scene = std::make_unique<Scene>();
        SceneObject* far = wall(-20);
        SceneObject* near = wall(10);
        near->worldMatrix.t = {0, 0, 0}; // object space = world space
        if (withTree) scene->buildRayTreesAll();
        // q goes in as the far end and comes back as the hit point, so each pass sets it anew. The
        // segment runs parallel to z, keeping x = 2, and crosses z = 10 before z = -20.
        Vec3 q{2, 3, -50};
        SegmentHit hit;
        ASSERT_EQ(scene->segmentHits({2, 3, 50}, q, hit), 1);
        EXPECT_NEAR(q.z, 10, 1e-4);
        EXPECT_NEAR(q.x, 2, 1e-4);
        bool onNear = false;
        for (Face& f : near->faces)
            onNear |= hit.face == &f;
        EXPECT_TRUE(onNear);
        (void)far;
    }
}

// World x = 101 is x = 1 in the wall's own space and hits, while world x = 1 is -99 there and
// misses. The hit point must come back in world space, hence 101 and not 1.
TEST_F(SegmentTest, AMovedObjectIsTestedInItsOwnSpace) {
    SceneObject* object = wall(0);
    object->worldMatrix.t = {100, 0, 0};
    object->computeWorldPositions();
    EXPECT_EQ(scene->segmentHitsAnything({1, 1, 5}, {1, 1, -5}), 0);
    Vec3 q{101, 1, -5};
    SegmentHit hit;
    EXPECT_EQ(scene->segmentHits({101, 1, 5}, q, hit), 1);
    EXPECT_NEAR(q.x, 101, 1e-4);
    EXPECT_NEAR(q.z, 0, 1e-4);
}

TEST_F(SegmentTest, TheTreeOfManyFacesFindsTheSameFaceAsTheFaceWalk) {
    // A 6 × 6 grid of cells at z = 0 and one at z = -5.
    std::vector<Vec3> points;
    std::vector<std::array<uint32_t, 3>> triangles;
    // Two levels of 36 cells with two triangles each make 144 faces. Cells share no points, so the
    // indices of each count from its own base. The lower level lies behind the upper one and must
    // not be the reported hit.
    for (float z : {0.0f, -5.0f}) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const uint32_t base = points.size();
                const float fx = x * 4.0f - 12, fy = y * 4.0f - 12;
                points.insert(points.end(),
                              {{fx, fy, z}, {fx, fy + 4, z}, {fx + 4, fy, z}, {fx + 4, fy + 4, z}});
                triangles.push_back({base, base + 1, base + 2});
                triangles.push_back({base + 1, base + 3, base + 2});
            }
        }
    }
    SceneObject* object = mesh(points, triangles, material("grid"));
    for (Vec3 p : {Vec3{1, 1, 9}, Vec3{-7, 5.5f, 3}, Vec3{9.5f, -11, 2}}) {
        const Vec3 target{p.x * 0.5f, p.y * 0.5f, -9};
        Vec3 q1 = target;
        SegmentHit walk;
        // Without a tree the search walks the faces. The pointer is cleared as well, since the
        // tree built in the previous pass is gone after the delete.
        delete object->rayTree;
        object->rayTree = nullptr;
        ASSERT_EQ(scene->segmentHits(p, q1, walk), 1);
        object->rayTree = buildRayTree(*object);
        Vec3 q2 = target;
        SegmentHit tree;
        ASSERT_EQ(scene->segmentHits(p, q2, tree), 1);
        EXPECT_EQ(walk.face, tree.face);
        EXPECT_NEAR(q1.z, 0, 1e-4);
        EXPECT_NEAR(q2.z, 0, 1e-4);
    }
}

// The expected weight at distance 600 is (1200 - 600) / (1200 - 500) = 6/7. The unmoved position
// counts with weight 1 beside the bone's, so a vertex follows by w / (1 + w): 6/13 of 70 is about
// 32.3.
TEST_F(PipelineTest, BonesPullVerticesByTheirWeights) {
    SceneObject* object = mesh({{600, 0, 0}, {5000, 0, 0}, {0, 0, 0}}, {{0, 1, 2}}, material("m"));
    auto* bone = new Bone(1200, 500, 7);
    addBone(*object, bone);
    bindDeformer(*object);
    ASSERT_EQ(object->deformer->vertices.size(), 2u); // the far vertex is out of reach
    // Not moved: every vertex stays.
    applyDeformer(*object);
    EXPECT_NEAR(object->vertices[0].position.x, 600, 1e-3);
    EXPECT_NEAR(object->vertices[2].position.x, 0, 1e-3);
    // Moved by (0, 70, 0): the vertex at 600 (weight 6/7) follows by (6/7) / (1 + 6/7).
    bone->currentMatrix.t = {0, 70, 0};
    applyDeformer(*object);
    EXPECT_NEAR(object->vertices[0].position.y, 70 * (6.0f / 7) / (1 + 6.0f / 7), 1e-3);
    EXPECT_NEAR(object->vertices[2].position.y, 35, 1e-3); // weight 1: halfway
    EXPECT_EQ(object->vertices[1].position.y, 0);
    EXPECT_NEAR(object->vertices[0].world.y, object->vertices[0].position.y, 1e-3);
}

TEST_F(PipelineTest, ChildBonesFollowTheirParent) {
    SceneObject* object = mesh({{100, 0, 0}, {0, 50, 0}, {0, 0, 50}}, {{0, 1, 2}}, material("m"));
    auto* parent = new Bone(10, 5, 0);
    auto* child = new Bone(10, 5, 0);
    child->localMatrix.t = {100, 0, 0};
    addChildBone(*parent, child);
    addBone(*object, parent);
    bindDeformer(*object);
    // Binding records the rest pose, with the child 100 along x from a parent still at the origin.
    // The parent is moved only afterwards, because only a change from the rest pose shifts
    // vertices.
    EXPECT_EQ(child->bindMatrix.t.x, 100);
    parent->localMatrix.t = {0, 0, 30};
    // The test above sets currentMatrix itself. Here only the parent's local matrix changes, so
    // this call must come before applyDeformer to carry the movement down to the child.
    advanceDeformer(*object, 1);
    applyDeformer(*object);
    // Only the child reaches the first vertex (weight 1): it moves half of 30.
    EXPECT_NEAR(object->vertices[0].position.z, 15, 1e-3);
}
