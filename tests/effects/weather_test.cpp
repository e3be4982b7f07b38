// The weather of Couple on the effects' engine and archive: petals and gusts, rain and
// drizzle, checked through the records and meshes they write and the sprites they draw.

#include "effects/drizzle_sprites.h"
#include "effects/petal_storm.h"
#include "effects/rain_curtain.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/u3d_loader.h"
#include "tests/effects/effect_fixture.h"
#include "tools/u3d/u3d_writer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives a test its own empty Scene on top of EffectTest, made once the base is set up and released
// before the base is torn down; left to its destructor, the scene would outlast that.
class WeatherTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene.reset();
        EffectTest::TearDown();
    }

    std::unique_ptr<Scene> scene;
};

// Sprites drawn since the calls were last cleared: a textured quad sends six corners.
size_t spritesDrawn() { return drawnCorners().size() / 6; }

// Mean world position of chosen vertices, counted from first: with first 8 and {4, 5, 6, 7} it
// averages vertices 12 to 15. The list must not be empty, since the sum is divided by its size.
Vec3 average(const SceneObject& mesh, uint32_t first, std::initializer_list<uint32_t> which) {
    Vec3 sum{0, 0, 0};
    for (uint32_t k : which)
        sum = sum + mesh.vertices[first + k].world;
    return sum * (1.0f / static_cast<float>(which.size()));
}

void expectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// --- petals ---------------------------------------------------------------------------------

TEST_F(WeatherTest, StormDrawsItsGustsThenEachPetalsMassAndFold) {
    PetalStorm storm(*scene);
    // This sequence has to replay the numbers the storm used while it was built, so the calls to
    // next() below must keep their order and number; one call too many shifts the expected values
    // after it.
    ShowNumbers u;
    for (const Gust& gust : storm.gusts) {
        // Declarators separated by commas are evaluated left to right, which fixes the draws as x,
        // y, z; as arguments of one function call their order would be unspecified. A draw of 0.5
        // gives x = 0 and y = 150.
        const float x = 300 * u.next() - 150, y = 300 * u.next(), z = 300 * u.next() - 150;
        const float inner = 50 + 20 * u.next(), outer = 200 + 50 * u.next();
        expectNear(gust.centre, {x, y, z}, 1e-4f, "gust centre");
        EXPECT_FLOAT_EQ(gust.innerSquared, inner * inner);
        EXPECT_FLOAT_EQ(gust.outerSquared, outer * outer);
        EXPECT_FLOAT_EQ(gust.strength, 20 + 10 * u.next());
    }
    for (const Petal& petal : storm.petals) {
        // Three draws per petal: the mass, then the z of corners 2 and 3. Draws of 0.5 give a mass
        // of 1.75 and a z of 5 * 1.75 * 0.5 - 8.75 = -4.375.
        const float m = 1 + 1.5f * u.next();
        ASSERT_FLOAT_EQ(petal.mass, m);
        ASSERT_NEAR(petal.shape[2].z, 5 * m * u.next() - 5 * m, 1e-5f);
        ASSERT_NEAR(petal.shape[3].z, 5 * m * u.next() - 5 * m, 1e-5f);
        EXPECT_FLOAT_EQ(petal.shape[5].x - petal.shape[0].x, 20 * m);
        EXPECT_FLOAT_EQ(petal.shape[5].y - petal.shape[0].y, 40 * m);
    }
    EXPECT_EQ(scene->findObject("Petals"), storm.petalMesh);
    EXPECT_EQ(scene->findObject("Shadows"), storm.shadowMesh);
}

TEST_F(WeatherTest, APetalFadesInHoldsFadesOutAndIsBornAgain) {
    PetalStorm storm(*scene);
    const SceneObject& petals = *storm.petalMesh;
    const SceneObject& shadows = *storm.shadowMesh;
    // Taken before the first update, to compare with the mesh after the births. Vertices 2 and 3
    // are left out because their z is random per petal and would pull the mean off the centre.
    const Vec3 shapeCentre = average(petals, 0, {0, 1, 4, 5});

    constexpr float kStep = 0.02f;
    double t = 100.0;
    storm.update(t, kStep); // every petal starts dead, so every one is born here
    for (const Petal& p : storm.petals) {
        ASSERT_GT(p.fadeOutLeft, 0.0f);
        ASSERT_EQ(p.opacity, 0.0f);
        ASSERT_TRUE(p.position.x >= -150 && p.position.x <= 150 && p.position.y >= 0 &&
                    p.position.y <= 30 && p.position.z >= -150 && p.position.z <= 150);
        const float speed = length(p.velocity);
        ASSERT_TRUE(speed >= 69.99f && speed <= 130.01f) << speed;
    }
    expectNear(average(petals, 0, {0, 1, 4, 5}), shapeCentre, 1e-6f, "not moved when born");

    // A reference to the live petal, so the loop sees what update writes. The durations and birth
    // place are copied now, because holdLeft has no matching total and the position changes as the
    // petal moves.
    const Petal& p = storm.petals[0];
    const float fadeIn = p.fadeInTotal, hold = p.holdLeft, fadeOut = p.fadeOutTotal;
    const Vec3 born = p.position;
    float previous = 0, lived = 0;
    enum { FadingIn, Holding, FadingOut } phase = FadingIn;
    while (p.fadeOutLeft > 0) {
        t += kStep;
        storm.update(t, kStep);
        lived += kStep;
        const float o = p.opacity;
        // Holding starts when the opacity is exactly 1. If a petal began to fade without reaching
        // it, the phase would stay FadingIn and the rising check would fail.
        if (phase == FadingIn && o == 1.0f) phase = Holding;
        if (phase == Holding && o < 1.0f) phase = FadingOut;
        if (phase == FadingIn) {
            EXPECT_GT(o, previous) << lived;
        } else if (phase == FadingOut) {
            EXPECT_LT(o, previous) << lived;
        }
        previous = o;
        ASSERT_EQ(petals.faces[0].litColour.a, o);
        ASSERT_EQ(petals.faces[1].litColour.a, o);
        ASSERT_EQ(petals.vertices[5].colour.a, o);
        // shadow 0 follows petal 0, darkening as much as the petal shows
        ASSERT_EQ(shadows.faces[0].litColour.r, o);
        expectNear(average(shadows, 0, {0, 1, 2, 3}), p.position * kParticleToScene, 1e-2f,
                   "shadow centre");
        expectNear(average(petals, 0, {0, 1, 4, 5}), p.position * kParticleToScene, 1e-2f,
                   "petal centre");
    }
    EXPECT_EQ(phase, FadingOut);
    EXPECT_EQ(previous, 0.0f);
    // The allowance is 0.07 s: one step of 0.02 s for each of the three phases, as time advances
    // in whole steps, and half a step to spare.
    EXPECT_NEAR(lived, fadeIn + hold + fadeOut, 3.5f * kStep);

    storm.update(t + kStep, kStep); // dead: born again at the next update
    EXPECT_GT(p.fadeOutLeft, 0.0f);
    EXPECT_EQ(p.opacity, 0.0f);
    EXPECT_NE(p.position.x, born.x);
}

TEST_F(WeatherTest, AGustPushesAwayFromItsCentreOnlyWithinItsReach) {
    PetalStorm storm(*scene);
    for (Gust& gust : storm.gusts)
        gust.centre = {1e6f, 1e6f, 1e6f}; // out of everyone's reach
    // With the others moved away, this gust alone acts on the petal. The radii are stored squared,
    // 2500 and 40000.
    Gust& gust = storm.gusts[0];
    gust = {{0, 100, 0}, 50.0f * 50.0f, 200.0f * 200.0f, 24.0f};
    Petal& p = storm.petals[0];
    const float m = p.mass;
    // What the petal feels without a gust: a fixed pull down, whatever the mass, and a wind that
    // the mass divides. Subtracting both from the acceleration leaves the gust's push.
    const Vec3 still{0, -25, 0};
    const Vec3 wind = normalise({1, 0, 0.5f}) * 60;

    struct Case {
        const char* where;
        float distance; // from the centre along +x
        float expected; // push strength before the mass divides it
    };
    // The push is at full strength inside the inner radius, drops to 0 on it and grows again with
    // the squared distance up to the outer one. Half-way, the squared distance is 21250, (21250 -
    // 2500) / 37500 = 0.5, and half of 24 is 12.
    const Case cases[] = {
        {"well inside", 10, 24},
        {"just inside the inner radius", 49.999f, 24},
        {"on the inner radius", 50, 0},
        {"half-way in area between the radii", std::sqrt((50.0f * 50 + 200 * 200) / 2), 12},
        {"on the outer radius", 200, 24},
        {"beyond the outer radius", 200.01f, 0},
    };
    for (const Case& c : cases) {
        // Timers above zero keep the petal alive, so update moves it instead of giving it a new
        // birth at a random place. They are set again per case because update runs them down.
        p.fadeInLeft = p.fadeInTotal = p.holdLeft = p.fadeOutLeft = p.fadeOutTotal = 1;
        p.position = {c.distance, 100, 0};
        p.velocity = {0, 0, 0};
        storm.update(0.0, 0.01f);
        const Vec3 push = p.acceleration - (still + wind * (1 / m));
        EXPECT_NEAR(push.x, c.expected / m, 1e-3f) << c.where;
        EXPECT_NEAR(push.y, 0, 1e-4f) << c.where;
        EXPECT_NEAR(push.z, 0, 1e-4f) << c.where;
    }
}

TEST_F(WeatherTest, APetalTurnsByItsSpinEachFrameHoweverLong) {
    PetalStorm storm(*scene);
    Petal& p = storm.petals[0];
    const Quat start = quaternionFromAxisAngle({0, 1, 0}, 0.3f);
    const Quat spin = quaternionFromAxisAngle({1, 0, 0}, 0.5f);
    Quat expected = start;
    // Multiplies in place: expected becomes start times spin. The same value serves for 0, 0.01
    // and 0.5 seconds, since the turn is per update and not scaled by time.
    quaternionMultiply(expected, spin);
    for (float seconds : {0.0f, 0.01f, 0.5f}) {
        p.fadeInLeft = p.fadeInTotal = p.holdLeft = p.fadeOutLeft = p.fadeOutTotal = 1;
        p.orientation = start;
        p.spin = spin;
        storm.update(0.0, seconds);
        EXPECT_NEAR(p.orientation.x, expected.x, 1e-6f) << seconds;
        EXPECT_NEAR(p.orientation.y, expected.y, 1e-6f) << seconds;
        EXPECT_NEAR(p.orientation.z, expected.z, 1e-6f) << seconds;
        EXPECT_NEAR(p.orientation.w, expected.w, 1e-6f) << seconds;
    }
}

// --- rain -----------------------------------------------------------------------------------

TEST_F(WeatherTest, RainFadesInAtTheTopAndOutAtTheBottom) {
    // Pairs of height and opacity. The ramps are 50 units long: at 175 a drop is 25 below the top
    // of 200, and 25 / 50 = 0.5.
    const float cases[][2] = {{200, 0},  {175, 0.5f},  {150, 1},    {0, 1},
                              {-250, 1}, {-275, 0.5f}, {-300, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(rainFade(c[0]), c[1], 1e-6f) << c[0];
}

TEST_F(WeatherTest, EachDropIsTwoCrossedRibbonsAlongTheSlantedFall) {
    RainCurtain rain(*scene);
    expectNear(rain.direction, normalise({0.2f, -1, 0.1f}), 1e-6f, "fall");
    EXPECT_EQ(scene->findObject("PluieP"), rain.mesh);
    const SceneObject& mesh = *rain.mesh;
    for (int i : {0, 1, kRainDropCount - 1}) {
        const RainDrop& d = rain.drops[i];
        const std::string drop = "drop " + std::to_string(i);
        EXPECT_TRUE(d.speed >= 350 && d.speed <= 645) << drop;
        EXPECT_TRUE(d.brightness >= 0.5f && d.brightness <= 1) << drop;
        EXPECT_TRUE(d.length >= 55 && d.length <= 190) << drop;
        EXPECT_TRUE(d.head.y >= 175 && d.head.y <= 200) << drop;
        // A drop owns a run of kRainDropVertices vertices, 0 to 3 around its tail and 4 to 7
        // around its head. The direction points down, so the tail, found by going back along it,
        // is the higher end.
        const uint32_t first = static_cast<uint32_t>(i) * kRainDropVertices;
        const Vec3 tail = d.head - rain.direction * d.length;
        expectNear(average(mesh, first, {0, 1, 2, 3}), tail, 1e-3f, drop + " tail");
        expectNear(average(mesh, first, {4, 5, 6, 7}), d.head, 1e-3f, drop + " head");
        for (int q = 0; q < kRainDropQuads; ++q) {
            const Face& face = mesh.faces[static_cast<size_t>(i) * kRainDropQuads + q];
            ASSERT_EQ(face.cornerCount, 4u);
            // corners 0 and 1 across the tail, 2 and 3 across the head, 5 units apart, the
            // ribbon's width square to the fall
            const Vec3 across = face.corners[1]->vertex->world - face.corners[0]->vertex->world;
            EXPECT_NEAR(length(across), 5, 1e-4f) << drop;
            EXPECT_NEAR(dot(across, rain.direction), 0, 1e-4f) << drop;
            // Corners go round the quad, so the head edge runs from 3 to 2 where the tail edge
            // runs from 0 to 1; subtracting the other way would flip the sign.
            expectNear(face.corners[2]->vertex->world - face.corners[3]->vertex->world, across,
                       1e-3f, drop + " head across");
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 4}, {0, 4}};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(face.corners[k]->u1, uv[k][0]) << drop << " corner " << k;
                EXPECT_EQ(face.corners[k]->v1, uv[k][1]) << drop << " corner " << k;
            }
            EXPECT_FLOAT_EQ(face.litColour.a, d.brightness * rainFade(d.head.y)) << drop;
        }
    }
    // the two ribbons of a drop cross at right angles
    const Vec3 a = mesh.vertices[1].world - mesh.vertices[0].world;
    const Vec3 b = mesh.vertices[3].world - mesh.vertices[2].world;
    EXPECT_NEAR(dot(a, b), 0, 1e-3f);
}

TEST_F(WeatherTest, ADropThatFallsThroughTheBottomIsBornAtTheTop) {
    RainCurtain rain(*scene);
    RainDrop& d = rain.drops[0];
    const Face& face = rain.mesh->faces[0];
    const float step = 0.001f;
    // The direction has a y of about -0.976, so at a speed of 350 a step of 0.001 s loses about
    // 0.34 in height. Starting half of that above a limit makes one update cross it.
    const float fall = d.speed * step * -rain.direction.y; // height lost per step

    d.head.y = 150 + fall / 2; // crosses 150 on its way down
    rain.update(step);
    EXPECT_FLOAT_EQ(face.litColour.a, d.brightness);

    d.head.y = -275 + fall;
    rain.update(step);
    EXPECT_NEAR(face.litColour.a, d.brightness * 0.5f, 1e-4f);

    d.head.y = -300 + fall / 2;
    rain.update(step);
    EXPECT_TRUE(d.head.y >= 175 && d.head.y <= 200) << d.head.y;
    expectNear(average(*rain.mesh, 0, {4, 5, 6, 7}), d.head, 1e-3f, "rebuilt at the top");
}

// --- drizzle --------------------------------------------------------------------------------

// A square in the xz plane around `at`, facing up or down.
u3d::U3dObject square(const std::string& name, float half, std::array<float, 3> at, bool up) {
    u3d::U3dObject o;
    o.name = name;
    o.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    // Texture u, v and vertex index; the faces then index these corners. Their winding sets the
    // side: 0, 1, 2 is the order from which the drizzle test expects a normal of +y.
    o.corners = {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 3}};
    if (up) {
        o.faces = {{{0, 1, 2}}, {{0, 2, 3}}};
    } else {
        o.faces = {{{0, 2, 1}}, {{0, 3, 2}}};
    }
    o.positionKeys = {{at, {}}};
    o.rotationKeys = {{}};
    return o;
}

void load(Scene& scene, const u3d::U3dFile& file) {
    // Kept in a variable because the source is handed a pointer into it and must not outlive it. A
    // failed ASSERT below returns from load but not from the test that called it.
    const std::vector<uint8_t> bytes = u3d::writeU3d(file);
    ByteSource source(bytes.data(), bytes.size());
    ASSERT_EQ(loadSceneFrom(scene, source), 1);
}

TEST_F(WeatherTest, DrizzleRisesFromEveryUpwardFacingVertexInTurn) {
    u3d::U3dFile file;
    file.objects.push_back(square("Sol", 10, {5, -20, 0}, true));
    file.objects.push_back(square("Plafond", 10, {0, 40, 0}, false));
    load(*scene, file);

    // Built after the load, since it gathers its points from the scene at construction. The
    // floor's four vertices count and the ceiling's four do not.
    DrizzleSprites drizzle(*scene);
    ASSERT_EQ(drizzle.points.size(), 4u);
    ASSERT_EQ(drizzle.particles.size(), 4u);
    const Vec3 corners[4] = {{-5, -20, -10}, {15, -20, -10}, {15, -20, 10}, {-5, -20, 10}};
    for (size_t i = 0; i < 4; ++i) {
        expectNear(drizzle.points[i].position, corners[i], 1e-5f, "point");
        expectNear(drizzle.points[i].normal, {0, 1, 0}, 1e-5f, "normal");
        expectNear(drizzle.particles[i].position, corners[i], 1e-5f, "particle");
        EXPECT_EQ(drizzle.particles[i].point, i);
    }

    // the default camera at (0, 0, 100) sees every puff; lives are 0.2 to 0.5 s, and each
    // puff that dies is born at the next point of the cycle
    size_t expectedPoint = 0;
    int births = 0;
    for (int frame = 0; frame < 60; ++frame) {
        std::vector<float> before;
        for (const DrizzleParticle& p : drizzle.particles)
            before.push_back(p.opacity);
        clearRecordedCalls();
        drizzle.updateAndDraw(0.02f);
        EXPECT_EQ(spritesDrawn(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const DrizzleParticle& p = drizzle.particles[i];
            // Opacity falls while a puff lives, so a rise since the last frame marks a birth.
            // Going through the particles by index matches the order in which points are handed
            // out.
            if (p.opacity <= before[i]) continue;
            ++births;
            EXPECT_EQ(p.point, expectedPoint) << frame;
            expectNear(p.position, corners[p.point], 1e-5f, "born at its point");
            EXPECT_TRUE(p.size >= 1 && p.size <= 6 && p.opacity >= 0.9f) << frame;
            expectedPoint = (expectedPoint + 1) % 4;
        }
    }
    // 60 frames of 0.02 s make 1.2 s. With a life of at most 0.5 s a puff dies at least twice in
    // that time, and four puffs give 8 births.
    EXPECT_GE(births, 8);

    scene->currentCamera = nullptr; // a scene without a camera: nothing drawn
    clearRecordedCalls();
    drizzle.updateAndDraw(0.02f);
    EXPECT_EQ(spritesDrawn(), 0u);
}

TEST_F(WeatherTest, ASceneWithoutUpwardFacingVerticesHasNoDrizzle) {
    u3d::U3dFile file;
    file.objects.push_back(square("Plafond", 10, {0, 40, 0}, false));
    load(*scene, file);
    DrizzleSprites drizzle(*scene);
    EXPECT_TRUE(drizzle.points.empty());
    EXPECT_TRUE(drizzle.particles.empty());
    drizzle.updateAndDraw(0.02f);
    EXPECT_EQ(spritesDrawn(), 0u);
}

} // namespace
