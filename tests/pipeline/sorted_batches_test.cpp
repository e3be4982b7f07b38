// The sorted pass's batches: a face moves ahead of earlier faces only past faces it cannot
// share a pixel with, or past faces that, like it, only add.

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/render_bucket.h"
#include "engine/sorted_batches.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;

namespace {

// The cases place their triangles in this space: corners between 100 and 410 lie well inside it,
// while x values such as -900 or -2000 lie left of it.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// A screen-space triangle: the corner (x, y) and its two neighbours `size` right and up.
struct Triangle {
    const char* label;
    int32_t blendMode;
    float x, y;
    float size = 10;
    float depth = 50;
};

// Turns a case's triangles into linked engine objects (vertex, corner, face, material, bucket) in
// list order, then lets SortedBatches reorder them. The faces hold raw pointers into this object's
// containers, so it has to outlive every use of them.
struct SortedFaces {
    explicit SortedFaces(const std::vector<Triangle>& triangles) {
        for (const Triangle& t : triangles) {
            Face& face = faces.emplace_back();
            const std::array<std::array<float, 2>, kCorners> at = {
                {{t.x, t.y}, {t.x + t.size, t.y}, {t.x, t.y + t.size}}};
            // The face keeps only a pointer to this array's data, so the array needs a lasting
            // home of its own and cannot be a local of the loop.
            std::array<Corner*, kCorners>& list = cornerLists.emplace_back();
            for (int i = 0; i < kCorners; ++i) {
                Vertex& v = vertices.emplace_back();
                v.screenX = at[i][0];
                v.screenY = at[i][1];
                v.depth = t.depth;
                list[i] = &corners.emplace_back();
                list[i]->vertex = &v;
            }
            face.cornerCount = kCorners;
            face.corners = list.data();
            face.material = &material(t.blendMode);
            // All entries carry the same 0, so their position in the list alone tells which face
            // is farther.
            sorted.push_back({0, &face});
            labels[&face] = t.label;
        }
    }
    // Faces of one blend mode share one Material and one bucket, made on first use; two modes
    // never share either.
    Material& material(int32_t blendMode) {
        for (auto& [mode, m] : materials)
            if (mode == blendMode) return *m;
        // The vector may move its pairs when it grows, but the Material sits on the heap behind
        // its unique_ptr, so the pointers held by earlier faces stay good.
        auto& [mode, m] = materials.emplace_back(blendMode, std::make_unique<Material>("m"));
        m->blendMode = blendMode;
        m->bucket = &buckets.emplace_back();
        m->bucket->blendMode = blendMode;
        return *m;
    }
    // Reorders `sorted` in place and reads the labels back by face address, so a second call would
    // start from the first one's result.
    std::vector<std::string> ordered() {
        SortedBatches batches(kFaceCapacity, kScreenWidth, kScreenHeight);
        batches.order(sorted.data(), static_cast<uint32_t>(sorted.size()));
        std::vector<std::string> out;
        for (const SortedFace& s : sorted)
            out.push_back(labels[s.face]);
        return out;
    }

    // Has to be at least the face count of the longest case, which is six now.
    static constexpr uint32_t kFaceCapacity = 16;
    static constexpr int kCorners = 3;
    // deques: what a face points to stays where it is while more faces are added
    std::deque<Vertex> vertices;
    std::deque<Corner> corners;
    std::deque<std::array<Corner*, kCorners>> cornerLists;
    std::deque<Face> faces;
    std::deque<RenderBucket> buckets;
    std::vector<std::pair<int32_t, std::unique_ptr<Material>>> materials;
    std::vector<SortedFace> sorted;
    std::map<const Face*, std::string> labels;
};

struct OrderCase {
    const char* name;
    std::vector<Triangle> faces; // far to near
    std::vector<std::string> drawn;
};

// Stands before kOrderCases because both are set up at run time, in the order they are defined in
// this file.
const float kNaN = std::nanf("");

class SortedBatchesTest : public ::testing::TestWithParam<OrderCase> {};

// The match is on the whole list, so a face lost or drawn twice fails as well as one out of place.
TEST_P(SortedBatchesTest, FacesMoveOnlyPastFacesTheyCommuteWith) {
    SortedFaces faces(GetParam().faces);
    EXPECT_THAT(faces.ordered(), ElementsAreArray(GetParam().drawn));
}

// In the adding case glow3 passes veil, which lies 200 pixels away, and both sparks, which only
// add, and so joins glow2; spark2 sits on veil and stays behind it. In the pixel case shadow ends
// at x = 117.5 + 10 = 127.5 and petal2 begins at 128.2: the triangles do not touch, yet the gap of
// 0.7 is under a pixel, so petal2 may not pass. The faces off the screen are hundreds of pixels
// apart and still keep their order.
const OrderCase kOrderCases[] = {
    {"PetalsApartDrawInTwoBatches",
     {{"shadow1", kBlendInverseMultiply, 100, 100},
      {"petal1", kBlendAlpha, 100, 100},
      {"shadow2", kBlendInverseMultiply, 300, 100},
      {"petal2", kBlendAlpha, 300, 100},
      {"shadow3", kBlendInverseMultiply, 100, 300},
      {"petal3", kBlendAlpha, 100, 300}},
     {"shadow1", "shadow2", "shadow3", "petal1", "petal2", "petal3"}},
    {"PetalsOnOneAnotherKeepTheirOrder",
     {{"shadow1", kBlendInverseMultiply, 100, 100},
      {"petal1", kBlendAlpha, 100, 100},
      {"shadow2", kBlendInverseMultiply, 105, 105},
      {"petal2", kBlendAlpha, 105, 105}},
     {"shadow1", "petal1", "shadow2", "petal2"}},
    {"FacesWithinAPixelKeepTheirOrder",
     {{"petal1", kBlendAlpha, 100, 100},
      {"shadow", kBlendInverseMultiply, 117.5f, 100},
      {"petal2", kBlendAlpha, 128.2f, 100}},
     {"petal1", "shadow", "petal2"}},
    {"AddingFacesPassOneAnotherButNotAnAlphaFaceUnderThem",
     {{"glow1", kBlendAdd, 100, 100},
      {"spark1", kBlendAlphaAdd, 100, 100},
      {"glow2", kBlendAdd, 102, 102},
      {"veil", kBlendAlpha, 300, 300},
      {"spark2", kBlendAlphaAdd, 300, 300},
      {"glow3", kBlendAdd, 100, 100}},
     {"glow1", "glow2", "glow3", "spark1", "veil", "spark2"}},
    {"ACornerBehindTheEyeMayCoverAnything",
     {{"petal1", kBlendAlpha, 100, 100},
      {"shadow", kBlendInverseMultiply, 400, 400, 10, -1},
      {"petal2", kBlendAlpha, 300, 100}},
     {"petal1", "shadow", "petal2"}},
    {"ACornerOffAnyNumberMayCoverAnything",
     {{"petal1", kBlendAlpha, 100, 100},
      {"shadow", kBlendInverseMultiply, kNaN, 400},
      {"petal2", kBlendAlpha, 300, 100}},
     {"petal1", "shadow", "petal2"}},
    {"FacesOffTheScreenShareItsEdgeCells",
     {{"petal1", kBlendAlpha, -900, 100},
      {"shadow", kBlendInverseMultiply, -400, 100},
      {"petal2", kBlendAlpha, -2000, 100}},
     {"petal1", "shadow", "petal2"}},
};

// The case's name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, SortedBatchesTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
