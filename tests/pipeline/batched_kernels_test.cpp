// The vertex pipeline works on whole meshes (four records at a time where the build has the
// SSE2 kernels): every result must have the same bits as the same work done on one record at
// a time, and a mesh's faces must draw what submitting them one by one draws.

#include "engine/pipeline.h"
#include "engine/projection.h"
#include "tests/pipeline/pipeline_fixture.h"

#include <cstring>
#include <memory>
#include <random>

namespace {

// Fixed-seed values, so every run checks the same records.
class Values {
  public:
    float in(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
    Vec3 point(float extent) {
        return {in(-extent, extent), in(-extent, extent), in(-extent, extent)};
    }
    Vec3 direction() { return normalise(point(1)); }
    bool chance(float p) { return in(0, 1) < p; }

  private:
    std::mt19937 engine_{20240611};
};

bool sameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

Light* addLight(Scene& scene, Vec3 position, float level, float inner = 0, float outer = 0) {
    auto* light = new Light();
    light->position = position;
    light->colour = {level, level * 0.8f, level * 1.2f};
    light->attenuation = outer > 0;
    light->innerRange = inner;
    light->outerRange = outer;
    scene.addLight(light);
    return light;
}

// Vertices lie in a cube of ±20 around the origin. Attenuated lights sit within 15 of it with
// an outer range of 36, so they reach every vertex's own box, yet some vertices lie beyond the
// range; one light lies behind; twelve lights take two walks over the mesh.
void addLights(Scene& scene, Values& values) {
    scene.ambient = {0.1f, 0.15f, 0.2f};
    addLight(scene, {30, 40, 50}, 0.5f);
    addLight(scene, {0, 0, -60}, 0.4f);
    for (int i = 0; i < 10; ++i) {
        if (i % 2) {
            addLight(scene, values.point(15), 0.3f, 12, 36);
        } else {
            addLight(scene, values.point(80), 0.2f);
        }
    }
}

constexpr size_t kRecords = 43; // ten groups of four and a remainder

} // namespace

class BatchTest : public PipelineTest {
  protected:
    std::unique_ptr<SceneObject> vertexCloud(const std::vector<Vertex>& vertices) {
        auto object = std::make_unique<SceneObject>();
        object->allocateMesh(static_cast<uint32_t>(vertices.size()), 0, 0);
        object->vertices = vertices;
        object->computeBoxes();
        object->lightingFlags = kLightingGouraud;
        return object;
    }

    // Each face on three vertices of its own.
    std::unique_ptr<SceneObject> faceSet(const std::vector<Face>& faces,
                                         const std::vector<Vertex>& vertices) {
        auto object = std::make_unique<SceneObject>();
        const auto count = static_cast<uint32_t>(faces.size());
        object->allocateMesh(count * 3, count * 3, count);
        object->vertices = vertices;
        for (uint32_t f = 0; f < count; ++f) {
            Corner** corners = object->faces[f].corners;
            object->faces[f] = faces[f];
            object->faces[f].corners = corners;
            for (uint32_t k = 0; k < 3; ++k) {
                object->corners[f * 3 + k].vertex = &object->vertices[f * 3 + k];
                corners[k] = &object->corners[f * 3 + k];
            }
        }
        object->indexFaceVertices();
        object->computeBoxes();
        object->lightingFlags = kLightingFlat;
        return object;
    }

    Values values;
};

TEST_F(BatchTest, ProjectingVerticesTogetherGivesWhatProjectingEachGives) {
    std::vector<Vertex> vertices(kRecords);
    for (Vertex& v : vertices) {
        // Inside the view, beyond every edge, and behind the near limit (depth = 100 − z).
        v.world = {values.in(-180, 180), values.in(-140, 140), values.in(-40, 100)};
        v.colour = {values.in(0, 1.3f), values.in(0, 1.1f), values.in(0, 1.05f), 1};
        v.screenX = values.in(0, 640);
        v.screenY = values.in(0, 480);
        if (values.chance(0.1f)) {
            v.frameStamp = scene->frameCounter; // already projected this frame
            v.clipFlags = kClipLeft;
        }
    }
    std::vector<Vertex> each = vertices;
    std::vector<uint8_t> marks(kRecords);
    const ProjectionView view = projectionViewOf(*scene);
    projectVertices(view, vertices.data(), vertices.size(), marks.data());
    for (size_t i = 0; i < kRecords; ++i) {
        projectVertex(view, each[i]);
        EXPECT_TRUE(sameBits(&vertices[i], &each[i], sizeof(Vertex))) << "vertex " << i;
        const bool above1 = hasLightAbove1(each[i].colour);
        EXPECT_EQ(marks[i], each[i].clipFlags | (above1 ? kMarkLightAbove1 : 0)) << "vertex " << i;
    }
}

TEST_F(BatchTest, GouraudLightingOfAMeshGivesWhatLightingEachVertexGives) {
    addLights(*scene, values);
    std::vector<Vertex> vertices(kRecords);
    for (Vertex& v : vertices) {
        v.position = values.point(20);
        v.normal = values.direction();
        v.colour.a = values.in(0, 1);
    }
    vertices[3].normal = {0, 0, 0};
    vertices[5].position = scene->lights->position; // on a light
    auto mesh = vertexCloud(vertices);
    lightObject(*scene, *mesh);
    for (size_t i = 0; i < kRecords; ++i) {
        auto single = vertexCloud({vertices[i]});
        lightObject(*scene, *single);
        EXPECT_TRUE(sameBits(&mesh->vertices[i].colour, &single->vertices[0].colour, sizeof(Rgba)))
            << "vertex " << i;
    }
}

TEST_F(BatchTest, FlatLightingOfAMeshGivesWhatLightingEachFaceGives) {
    addLights(*scene, values);
    std::vector<Face> faces(kRecords);
    std::vector<Vertex> vertices(kRecords * 3);
    for (Face& face : faces) {
        face.normal = values.direction();
        face.litColour.a = values.in(0, 1);
        face.stateFlags = values.chance(0.2f) ? kFaceTurnedAway : 0u;
    }
    for (Vertex& v : vertices)
        v.position = values.point(20);
    faces[7].normal = {0, 0, 0};
    vertices[9 * 3].position = scene->lights->position; // a face's first vertex on a light
    auto mesh = faceSet(faces, vertices);
    lightObject(*scene, *mesh);
    for (size_t f = 0; f < kRecords; ++f) {
        auto single = faceSet({faces[f]}, {vertices.begin() + f * 3, vertices.begin() + f * 3 + 3});
        lightObject(*scene, *single);
        EXPECT_TRUE(sameBits(&mesh->faces[f].litColour, &single->faces[0].litColour, sizeof(Rgba)))
            << "face " << f;
    }
}

TEST_F(BatchTest, BackFacesOfAMeshAreTheBackFacesOfEachFace) {
    Material* twoSided = material("two-sided");
    twoSided->twoSided = 1;
    std::vector<Face> faces(kRecords);
    std::vector<Vertex> vertices(kRecords * 3);
    for (Face& face : faces) {
        face.normal = values.direction();
        face.planeDistance = values.in(-150, 150);
        face.material = values.chance(0.2f) ? twoSided : material("one-sided");
        face.stateFlags = values.chance(0.5f) ? kFaceTurnedAway : 0u;
    }
    auto mesh = faceSet(faces, vertices);
    markBackFaces(*mesh, *scene->currentCamera);
    for (size_t f = 0; f < kRecords; ++f) {
        auto single = faceSet({faces[f]}, {vertices.begin(), vertices.begin() + 3});
        markBackFaces(*single, *scene->currentCamera);
        EXPECT_EQ(mesh->faces[f].stateFlags, single->faces[0].stateFlags) << "face " << f;
    }
}

TEST_F(BatchTest, AMeshDrawsWhatItsFacesSubmittedOneByOneDraw) {
    // Opaque, textured, alpha-tested and transparent faces, flat and Gouraud with light above
    // 1.0, on a bumpy grid wider than the view that reaches behind the camera in one corner.
    scene->ambient = {0.3f, 0.3f, 0.3f};
    addLight(*scene, {-50, 60, 150}, 0.9f);
    addLight(*scene, {40, -20, 80}, 0.6f, 10, 150);
    std::vector<Material*> materials;
    for (int i = 0; i < 6; ++i) {
        Material* m = material(("m" + std::to_string(i)).c_str());
        m->shading = i % 2 ? kShadingGouraud : kShadingFlat;
        materials.push_back(m);
    }
    materials[2]->texture1 = texture(4);
    materials[3]->blendMode = kBlendHole;
    materials[3]->texture1 = texture(5);
    materials[4]->blendMode = kBlendAlpha;
    materials[5]->overbright = 0;
    constexpr int kSide = 12;
    std::vector<Vec3> points;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float z = (x == 0 && y == 0) ? 99.5f : values.in(-10, 10);
            points.push_back({-180.0f + 33 * x, -150.0f + 27 * y, z});
        }
    }
    std::vector<std::array<uint32_t, 3>> triangles;
    for (uint32_t y = 0; y + 1 < kSide; ++y) {
        for (uint32_t x = 0; x + 1 < kSide; ++x) {
            const uint32_t v = y * kSide + x;
            triangles.push_back({v, v + kSide, v + 1});
            triangles.push_back({v + 1, v + kSide, v + kSide + 1});
        }
    }
    SceneObject* grid = mesh(points, triangles, materials[0]);
    for (size_t f = 0; f < grid->faces.size(); ++f)
        grid->faces[f].material = materials[(f / 3) % materials.size()];
    grid->refreshLightingFlags();

    // Faces turned away are not drawn: their state and light are compared as well.
    auto results = [grid] {
        std::vector<float> values;
        for (const Face& face : grid->faces) {
            values.push_back(static_cast<float>(face.stateFlags));
            values.insert(values.end(), {face.litColour.r, face.litColour.g, face.litColour.b});
        }
        for (const Vertex& v : grid->vertices)
            values.insert(values.end(), {v.colour.r, v.colour.g, v.colour.b, v.screenX, v.screenY});
        return values;
    };
    scene->update(1);
    const std::vector<std::string> asMesh = recordedCalls();
    const std::vector<float> meshResults = results();
    clearRecordedCalls();
    grid->faceVertices.clear(); // without the index array the faces go one by one
    scene->update(1);
    EXPECT_EQ(recordedCalls(), asMesh);
    EXPECT_TRUE(sameBits(results().data(), meshResults.data(), meshResults.size() * sizeof(float)));
    EXPECT_GT(recordedWith("vertex").size(), 300u);
}

TEST_F(BatchTest, AFaceOnAnotherMeshsVertexIsDrawnThroughItsCorners) {
    Material* m = material("plain");
    SceneObject* first = triangleAtDepth(50, m);
    SceneObject* second = triangleAtDepth(60, m);
    second->corners[2].vertex = &first->vertices[2];
    second->prepareMesh();
    EXPECT_TRUE(first->hasFaceVertices());
    EXPECT_FALSE(second->hasFaceVertices());
    scene->update(1);
    EXPECT_EQ(recordedWith("vertex3").size(), 6u);
}
