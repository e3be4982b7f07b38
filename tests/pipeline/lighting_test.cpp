// Flat and Gouraud lighting, fall-off, static lighting and environment coordinates.

#include "engine/lighting.h"
#include "engine/pipeline.h"
#include "tests/pipeline/pipeline_fixture.h"

namespace {

Light* addLight(Scene& scene, Vec3 position, float level) {
    auto* light = new Light();
    light->position = position;
    light->colour = {level, level, level};
    scene.addLight(light);
    return light;
}

} // namespace

class LightingTest : public PipelineTest {
  protected:
    // A square in the plane z = 0 facing +z, two triangles sharing vertices.
    SceneObject* square(int32_t shading) {
        Material* m = material(shading == kShadingFlat ? "flat" : "smooth");
        m->shading = shading;
        SceneObject* object =
            mesh({{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}}, {{0, 1, 2}, {2, 1, 3}}, m);
        markBackFaces(*object, *scene->currentCamera);
        return object;
    }
};

TEST_F(LightingTest, AFaceTurnedFromTheLightKeepsTheAmbientColour) {
    scene->ambient = {0.2f, 0.3f, 0.4f};
    addLight(*scene, {0, 0, -100}, 1.0f); // behind the square
    SceneObject* object = square(kShadingFlat);
    lightObject(*scene, *object);
    EXPECT_FLOAT_EQ(object->faces[0].litColour.r, 0.2f);
    EXPECT_FLOAT_EQ(object->faces[0].litColour.b, 0.4f);
}

TEST_F(LightingTest, TwoLightsHeadOnAddUpAbove1) {
    scene->ambient = {0.1f, 0.1f, 0.1f};
    addLight(*scene, {0, 0, 1000}, 0.8f);
    addLight(*scene, {0, 0, 1000}, 0.8f);
    SceneObject* object = square(kShadingGouraud);
    lightObject(*scene, *object);
    // The vertex at the origin sees the lights almost head-on.
    EXPECT_NEAR(object->vertices[0].colour.r, 1.7f, 1e-4);
    EXPECT_GT(object->vertices[0].colour.g, 1.0f);
}

TEST_F(LightingTest, EveryLightCountsHoweverManyTheSceneHas) {
    // More lights than the lighting code takes in one walk over the mesh.
    constexpr int kLights = 19;
    scene->ambient = {0.1f, 0.1f, 0.1f};
    float expected = 0.1f;
    for (int i = 1; i <= kLights; ++i) {
        addLight(*scene, {0, 0, 1000}, 0.01f * i);
        expected += 0.01f * i;
    }
    for (int32_t shading : {kShadingFlat, kShadingGouraud}) {
        SCOPED_TRACE(shading);
        SceneObject* object = square(shading);
        lightObject(*scene, *object);
        // Head-on at the origin: every light adds its whole level.
        const float lit =
            shading == kShadingFlat ? object->faces[0].litColour.r : object->vertices[0].colour.r;
        EXPECT_NEAR(lit, expected, 1e-4);
    }
}

TEST_F(LightingTest, FallOffUsesPlainDistanceForFacesAndSquaredForVertices) {
    Light* light = addLight(*scene, {0, 0, 150}, 1.0f);
    light->attenuation = 1;
    light->innerRange = 100;
    light->outerRange = 200;
    SceneObject* flat = square(kShadingFlat);
    lightObject(*scene, *flat);
    // Face 0's first vertex is the origin, 150 away, straight under the light.
    EXPECT_NEAR(flat->faces[0].litColour.r, 0.5f, 1e-5);

    SceneObject* smooth = square(kShadingGouraud);
    lightObject(*scene, *smooth);
    EXPECT_NEAR(smooth->vertices[0].colour.r,
                1 - (150.f * 150 - 100 * 100) / (200.f * 200 - 100 * 100), 1e-5);
    EXPECT_NEAR(smooth->vertices[0].colour.r, 0.583f, 1e-3);

    // Out of reach of the box: nothing at all; and not solid: attenuated lights skip it.
    light->position = {0, 0, 211};
    lightObject(*scene, *smooth);
    EXPECT_EQ(smooth->vertices[0].colour.r, 0.0f);
    light->position = {0, 0, 150};
    smooth->options &= ~kOptionSolid;
    lightObject(*scene, *smooth);
    EXPECT_EQ(smooth->vertices[0].colour.r, 0.0f);
}

TEST_F(LightingTest, StaticLightingStaysWhenTheLightsMove) {
    Light* light = addLight(*scene, {0, 0, 1000}, 0.5f);
    SceneObject* object = square(kShadingGouraud);
    scene->bakeStaticLightingAll();
    ASSERT_EQ(object->staticLighting.size(), 4u);
    light->position = {0, 0, -1000};
    lightObject(*scene, *object);
    EXPECT_NEAR(object->vertices[3].colour.r, 0.5f, 1e-3);
}

TEST_F(LightingTest, UnlitObjectsKeepTheirColours) {
    addLight(*scene, {0, 0, 1000}, 1.0f);
    SceneObject* object = square(kShadingGouraud);
    object->options &= ~kOptionLit;
    object->vertices[0].colour = {0.25f, 0.5f, 0.75f, 1};
    lightObject(*scene, *object);
    EXPECT_EQ(object->vertices[0].colour.g, 0.5f);
}

TEST_F(LightingTest, EnvironmentCoordinatesOfTheNormalFacingTheViewerAreTheCentre) {
    SceneObject* object = square(kShadingFlat);
    object->environmentMap = 2;
    scene->currentCamera->prepareView();
    environmentCoordinates(*scene, *object);
    EXPECT_NEAR(object->corners[0].u2, 0.5f, 1e-6);
    EXPECT_NEAR(object->corners[0].v2, 0.5f, 1e-6);
    EXPECT_EQ(object->corners[0].u1, 0.0f); // the first pair is left alone
}
