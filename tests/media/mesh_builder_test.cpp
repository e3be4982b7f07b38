#include "tools/mediagen/kit/mesh.h"
#include "tools/mediagen/kit/text_mesh.h"

#include <map>

#include <cmath>
#include <gtest/gtest.h>

namespace mediagen {
namespace {

Vec3 position(const u3d::U3dObject& o, const u3d::U3dFace& f, int corner) {
    return o.vertices[o.corners[f.corners[corner]].vertex];
}

// The show's face normal: (C − A) × (B − A) for corners A, B, C.
Vec3 showNormal(const u3d::U3dObject& o, const u3d::U3dFace& f) {
    Vec3 a = position(o, f, 0), b = position(o, f, 1), c = position(o, f, 2);
    Vec3 ca{c[0] - a[0], c[1] - a[1], c[2] - a[2]}, ba{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return {ca[1] * ba[2] - ca[2] * ba[1], ca[2] * ba[0] - ca[0] * ba[2],
            ca[0] * ba[1] - ca[1] * ba[0]};
}

// Faces whose normal points away from `centre` (outward) minus those pointing towards it.
int outwardBalance(const u3d::U3dObject& o, const Vec3& centre) {
    int balance = 0;
    for (const u3d::U3dFace& f : o.faces) {
        Vec3 n = showNormal(o, f), a = position(o, f, 0);
        float d = n[0] * (a[0] - centre[0]) + n[1] * (a[1] - centre[1]) + n[2] * (a[2] - centre[2]);
        balance += d > 0 ? 1 : -1;
    }
    return balance;
}

int flaggedEdges(const u3d::U3dObject& o) {
    int n = 0;
    for (const u3d::U3dFace& f : o.faces)
        n += __builtin_popcount(f.edgeFlags & 7);
    return n;
}

TEST(MeshBuilder, ClosedShapesFaceOutwardAndTheSkyDomeInward) {
    const Vec3 c{10, -20, 30};
    struct Case {
        const char* name;
        void (*build)(MeshBuilder&, const Vec3&);
        int expected; // +1 every face outward, −1 every face inward
    };
    const Case cases[] = {
        {"sphere", [](MeshBuilder& m, const Vec3& c) { sphere(m, c, 50, 8, 12); }, 1},
        {"dome", [](MeshBuilder& m, const Vec3& c) { skyDome(m, c, 50, 8, 12); }, -1},
        {"box",
         [](MeshBuilder& m, const Vec3& c) {
             box(m, c, {5, 6, 7});
         },
         1},
        {"cylinder", [](MeshBuilder& m, const Vec3& c) { cylinder(m, c, 8, 20, 10); }, 1},
    };
    for (const Case& k : cases) {
        MeshBuilder b;
        k.build(b, c);
        u3d::U3dObject o;
        b.moveInto(o);
        ASSERT_FALSE(o.faces.empty()) << k.name;
        EXPECT_EQ(outwardBalance(o, c), k.expected * int(o.faces.size())) << k.name;
    }
}

TEST(MeshBuilder, GridsFaceUpWithRepeatedTextureCoordinates) {
    MeshBuilder b;
    grid(b, {0, -300, 0}, 250, 4, 8);
    u3d::U3dObject o;
    b.moveInto(o);
    EXPECT_EQ(o.vertices.size(), 25u);
    EXPECT_EQ(o.faces.size(), 32u);
    float maxU = 0;
    for (const u3d::U3dCorner& c : o.corners)
        maxU = std::fmax(maxU, c.u);
    EXPECT_FLOAT_EQ(maxU, 8.0f);
    for (const u3d::U3dFace& f : o.faces)
        EXPECT_GT(showNormal(o, f)[1], 0.0f);
}

TEST(MeshBuilder, TorusFacesPointAwayFromTheTubeCentre) {
    MeshBuilder b;
    torus(b, {0, 0, 0}, 40, 10, 8, 16);
    u3d::U3dObject o;
    b.moveInto(o);
    for (const u3d::U3dFace& f : o.faces) {
        Vec3 n = showNormal(o, f), a = position(o, f, 0);
        float r = std::hypot(a[0], a[2]);
        Vec3 tube{a[0] / r * 40, 0, a[2] / r * 40};
        float d = n[0] * (a[0] - tube[0]) + n[1] * (a[1] - tube[1]) + n[2] * (a[2] - tube[2]);
        EXPECT_GT(d, 0.0f);
    }
}

TEST(MeshBuilder, VerticesAreWeldedAcrossSeamsAndPoles) {
    MeshBuilder b;
    sphere(b, {0, 0, 0}, 10, 6, 8);
    // 5 inner rings of 8 plus the two poles; the u seam keeps its own corners.
    EXPECT_EQ(b.vertexCount(), 5u * 8u + 2u);
    MeshBuilder t;
    torus(t, {0, 0, 0}, 40, 10, 8, 16);
    EXPECT_EQ(t.vertexCount(), 8u * 16u);
    u3d::U3dObject o;
    t.moveInto(o);
    EXPECT_GT(o.corners.size(), o.vertices.size()); // seams split corners, not vertices
}

TEST(MeshBuilder, QuadDiagonalsAreLeftUnflagged) {
    MeshBuilder b;
    box(b, {0, 0, 0}, {1, 1, 1});
    u3d::U3dObject o;
    b.moveInto(o);
    EXPECT_EQ(o.vertices.size(), 8u);
    EXPECT_EQ(o.faces.size(), 12u);
    EXPECT_EQ(flaggedEdges(o), 24); // 6 quads × 4 rim edges, no diagonal
    for (const u3d::U3dFace& f : o.faces)
        EXPECT_EQ(__builtin_popcount(f.edgeFlags), 2);
}

} // namespace
} // namespace mediagen

namespace mediagen {
namespace {

struct EdgeUse {
    int directed = 0, reversed = 0;
};

TEST(TextMesh, SolidLettersAreClosedFaceOutwardAndReadFromTheFront) {
    Font font("DejaVuSans-Bold.ttf");
    for (const char* text : {"O", "ZUMARO", "B8%"}) {
        MeshBuilder b;
        extrudeText(b, font, text, 100, 20, {5, 6, 7});
        u3d::U3dObject o;
        b.moveInto(o);
        ASSERT_FALSE(o.faces.empty()) << text;
        // Closed and consistently wound: every edge is used once in each direction.
        std::map<std::pair<int, int>, EdgeUse> edges;
        double volume = 0;
        for (const u3d::U3dFace& f : o.faces) {
            for (int i = 0; i < 3; ++i) {
                int a = o.corners[f.corners[i]].vertex,
                    c = o.corners[f.corners[(i + 1) % 3]].vertex;
                if (a < c)
                    ++edges[{a, c}].directed;
                else
                    ++edges[{c, a}].reversed;
            }
            Vec3 n = showNormal(o, f), a = position(o, f, 0);
            volume += (double(n[0]) * (a[0] - 5) + double(n[1]) * (a[1] - 6) +
                       double(n[2]) * (a[2] - 7)) /
                      6.0;
        }
        for (const auto& [edge, use] : edges) {
            EXPECT_EQ(use.directed, 1) << text;
            EXPECT_EQ(use.reversed, 1) << text;
        }
        EXPECT_GT(volume, 0.0) << text << ": faces point inwards";
    }
}

TEST(TextMesh, LettersRunTowardsMinusXForTheEnginesCamera) {
    // A camera on +z looking at −z shows world −x on its right, so the first letter of the
    // text lies at the larger x.
    Font font("DejaVuSans-Bold.ttf");
    std::vector<Contour> glyphs = textOutlines(font, "L.", 100);
    ASSERT_GE(glyphs.size(), 2u);
    MeshBuilder b;
    extrudeText(b, font, "L.", 100, 10, {0, 0, 0});
    u3d::U3dObject o;
    b.moveInto(o);
    Vec3 top = o.vertices[0];
    for (const Vec3& v : o.vertices)
        if (v[1] > top[1]) top = v;
    EXPECT_GT(top[0], 0.0f); // the L's stem, far left in the text, is at +x
}

} // namespace
} // namespace mediagen
