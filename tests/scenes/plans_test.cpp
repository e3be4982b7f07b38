// Plans: the drifting planes and the clock parts against the generator's numbers, the cue
// actions at their times (credits, portraits, reverse pass, beats, fade-out) and the release.

#include "effects/layer2d.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "platform/gl_table.h"
#include "scenes/oeil/oeil.h"
#include "scenes/plans/caption_set.h"
#include "scenes/plans/clock_spinner.h"
#include "scenes/plans/plane_drift.h"
#include "scenes/plans/plans.h"
#include "scenes/plans/reverse_view.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A scene of one-triangle objects made in code, on an engine that draws nowhere.
class PartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        useGlTable(nullGlTable());
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene.reset();
        stopEngine();
    }

    // Added at the head of the list, so the last one added is object 0 of the walk.
    SceneObject* object(const char* material, int32_t mode, Vec3 at) {
        Material* m = scene->findOrCreateMaterial(material);
        m->blendMode = mode;
        auto* o = new SceneObject;
        o->allocateMesh(3, 3, 1);
        const Vec3 corners[3] = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}};
        for (int k = 0; k < 3; ++k) {
            o->vertices[k].position = corners[k];
            o->corners[k].vertex = &o->vertices[k];
            o->faces[0].corners[k] = &o->corners[k];
        }
        o->faces[0].material = m;
        o->localMatrix.t = at;
        o->worldMatrix = o->localMatrix;
        o->prepareMesh();
        scene->addObject(o);
        return o;
    }

    std::unique_ptr<Scene> scene;
};

TEST_F(PartsTest, PlanesDriftAtTheGeneratorsSpeedsAndWrapAfterOneFrameBeyond) {
    // walk order: objects 0 ... 3 = the last added first
    SceneObject* odd = object("veil", kBlendAlphaAdd, {0, 0, 22000}); // object 3
    SceneObject* even = object("glass", kBlendAdd, {0, 0, -7000});    // object 2
    object("PAROIE", kBlendNone, {0, 0, 0});                          // object 1: opaque
    scene->addObject(new SceneObject); // object 0: no face, nothing to judge it by
    seedShowRand(1);
    const float r1 = showRandUnit(), r2 = showRandUnit();
    seedShowRand(1);
    PlaneDrift drift(*scene);
    ASSERT_EQ(drift.planes.size(), 2u);
    EXPECT_EQ(drift.planes[0].object, even); // an even object drifts away from the camera
    EXPECT_FLOAT_EQ(drift.planes[0].speed, r1 * 1800 + 1000);
    EXPECT_EQ(drift.planes[0].z, -7000);
    EXPECT_EQ(drift.planes[1].object, odd); // an odd one towards it
    EXPECT_FLOAT_EQ(drift.planes[1].speed, -(r2 * 1800 + 1000));

    // the forward plane runs past the far end: drawn there once, then back at the near end
    drift.planes[0].z = 22800;
    drift.planes[0].speed = 1000;
    drift.update(0.1f);
    EXPECT_FLOAT_EQ(even->worldMatrix.t.z, 22900);
    EXPECT_FLOAT_EQ(even->vertices[0].world.z, 22900);
    EXPECT_EQ(drift.planes[0].z, kDriftNearZ);
    drift.update(0.1f);
    EXPECT_FLOAT_EQ(even->worldMatrix.t.z, kDriftNearZ + 100);
    // and the backward one past the near end jumps to the far end
    drift.planes[1].z = -7770;
    drift.planes[1].speed = -100;
    drift.update(0.1f);
    EXPECT_EQ(drift.planes[1].z, kDriftFarZ);
}

TEST_F(PartsTest, ClockPartsTurnWithTimeAndShakeAlongTheirOwnYOnTheBeat) {
    SceneObject* ring = object("ring", kBlendInverseMultiply, {10, 20, 30}); // object 3
    SceneObject* hand = object("APE", kBlendNone, {0, 0, -14});              // object 2
    object("face", kBlendNone, {0, 0, 0});                                   // object 1: none
    SceneObject* gear = object("gear", kBlendInverseMultiply, {100, 0, 0});  // object 0
    seedShowRand(1);
    const float r1 = showRandUnit(), r2 = showRandUnit();
    seedShowRand(1);
    ClockSpinner spinner(*scene);
    ASSERT_EQ(spinner.parts.size(), 3u);
    // the update walks the last found first
    EXPECT_EQ(spinner.parts[0].object, ring);
    EXPECT_FLOAT_EQ(spinner.parts[0].speed, -(r2 * 0.4f + 1.25f));
    EXPECT_EQ(spinner.parts[1].object, hand);
    EXPECT_FLOAT_EQ(spinner.parts[1].speed, -3.14f);
    EXPECT_EQ(spinner.parts[2].object, gear);
    EXPECT_FLOAT_EQ(spinner.parts[2].speed, r1 * 0.4f + 1.25f);

    // a beat: the ring turned to time × speed about its z, shaken along its y, then moved by
    // its local matrix
    spinner.impulse = 1.0f;
    seedShowRand(7);
    const float u = showRandUnit();
    seedShowRand(7);
    const double t = 2.0;
    spinner.update(t);
    const float angle = static_cast<float>(t) * spinner.parts[0].speed;
    const float shake = u * spinner.parts[0].speed * 50.0f;
    const Matrix& w = ring->worldMatrix;
    EXPECT_NEAR(w.row[0].x, std::cos(angle), 1e-5f);
    EXPECT_NEAR(w.row[0].y, std::sin(angle), 1e-5f);
    EXPECT_NEAR(w.row[2].z, 1.0f, 1e-6f);
    EXPECT_NEAR(w.t.x, 10.0f, 1e-4f);
    EXPECT_NEAR(w.t.y, 20.0f + shake, 1e-3f);
    EXPECT_NEAR(w.t.z, 30.0f, 1e-4f);
    EXPECT_NEAR(ring->vertices[1].world.z, 30.0f, 1e-4f); // world positions follow

    // the shake dies by a quarter a frame, whatever the frame's length
    EXPECT_FLOAT_EQ(spinner.impulse, 0.75f);
    for (int frame = 1; frame < 17; ++frame)
        spinner.update(t);
    EXPECT_LT(spinner.impulse, 0.01f);
    EXPECT_GT(spinner.impulse, 0.0f);
}

// --- the scene in the show --------------------------------------------------------------

constexpr int kHeading = 0, kCode = 1, kGraphics2d = 2, kGraphics3d = 3, kMusic = 4;
int nameSlot(int member) { return 4 + member; }

struct Shown {
    double time;
    std::vector<int> captions; // credits slots shown (not hidden)
};

std::vector<int> shownSlots(CaptionSet& set) {
    std::vector<int> shown;
    for (size_t slot = 0; slot < set.captions.size(); ++slot)
        if (!set.captions[slot].layer->hidden()) shown.push_back(static_cast<int>(slot));
    return shown;
}

TEST(Plans, CreditsAndPortraitsFollowTheirCues) {
    // a caption hidden at a cue fades for 0.5 s before it hides; these times fall between
    const Shown expected[] = {
        {54.6, {kHeading}},
        {56.0, {kHeading, kGraphics3d, nameSlot(4)}},
        {58.2, {kHeading, kGraphics2d, nameSlot(3)}},
        {60.0, {kHeading, kGraphics2d, nameSlot(5)}},
        {61.6, {kHeading, kCode, nameSlot(1)}},
        {63.3, {kHeading, kCode, nameSlot(2)}},
        {65.0, {kHeading, kGraphics3d, nameSlot(2)}},
        {66.0, {kHeading, kMusic, nameSlot(6)}},
        {67.6, {}},
    };
    for (bool portraits : {false, true}) {
        SCOPED_TRACE(portraits ? "with portraits" : "without portraits");
        plansSetPortraits(portraits);
        Show show;
        show.play(30.0, 54.0);
        EXPECT_EQ(plansObjects().credits, nullptr);
        for (const Shown& s : expected) {
            show.play(30.0, s.time);
            ASSERT_NE(plansObjects().credits, nullptr);
            EXPECT_EQ(shownSlots(*plansObjects().credits), s.captions) << s.time;
            if (!portraits) {
                EXPECT_EQ(plansObjects().portraits, nullptr);
                continue;
            }
            // the portrait of each name shown, and only those
            std::vector<int> faces;
            for (int slot : s.captions)
                if (slot >= nameSlot(1)) faces.push_back(slot - nameSlot(1));
            EXPECT_EQ(shownSlots(*plansObjects().portraits), faces) << s.time;
        }
        // names come in from the left and leave to the right; roles the other way
        const Layer2D& music = plansObjects().credits->layer(kMusic);
        EXPECT_NEAR(music.x - music.scaleX * music.baseWidth / 2, 0.553125f - 0.15625f, 1e-5f);
    }
    plansSetPortraits(false);
}

TEST(Plans, ReversePassBeatsAndFadeOutFollowTheirCues) {
    Show show;
    struct Level {
        double time;
        float reverse; // the reverse pass's level
    };
    const Level levels[] = {{54.4, 0.0f}, {57.0, 1.0f}, {58.0, 0.5f}, {63.5, 1.0f}, {67.5, 0.0f}};
    for (const Level& l : levels) {
        show.play(30.0, l.time);
        EXPECT_NEAR(plansObjects().reverse->level.value, l.reverse, 0.02f) << l.time;
        EXPECT_FLOAT_EQ(plansObjects().level, 1.0f) << l.time;
    }
    // every beat sets the clock's impulse, up and down in turn; it decays before the next
    for (int i = 0; i < 20; ++i) {
        const double beat = kPlansCuesStart + 1.404 + 0.86 * i;
        if (beat < showTime()) continue;
        show.play(30.0, beat + 0.001);
        show.pass();
        EXPECT_NEAR(plansObjects().spinner->impulse, i % 2 == 0 ? 0.75f : -0.75f, 1e-6f) << i;
    }
    // from Oeil's set-up Oeil lies underneath and Plans adds itself over it with a falling level
    show.play(30.0, 70.5);
    EXPECT_TRUE(oeilState().setUp);
    EXPECT_NEAR(plansObjects().level, 1.0 - 0.2079 * (showTime() - kOeilSetUp), 0.01);
    EXPECT_EQ(plansObjects().corridor->findMaterial("PAROIE")->blendMode, kBlendAlphaAdd);
    EXPECT_EQ(plansObjects().clock->findMaterial("APE")->blendMode, kBlendAlpha);
    for (Material* m = plansObjects().corridor->materials; m; m = m->next)
        EXPECT_FLOAT_EQ(m->colour.a, plansObjects().level) << m->name;
    show.play(30.0, 72.7);
    EXPECT_LT(plansObjects().level, 0.02f);
}

TEST(Plans, ReleaseFreesEverythingWhereverTheShowStops) {
    for (double stop : {53.0, 60.0, 70.0, 73.0}) {
        plansSetPortraits(true);
        {
            Show show;
            show.play(30.0, stop);
        } // the end-of-show releases run here
        const PlansObjects& p = plansObjects();
        EXPECT_EQ(p.corridor, nullptr) << stop;
        EXPECT_EQ(p.clock, nullptr) << stop;
        EXPECT_EQ(p.drift, nullptr) << stop;
        EXPECT_EQ(p.reverse, nullptr) << stop;
        EXPECT_EQ(p.spinner, nullptr) << stop;
        EXPECT_EQ(p.bandTop, nullptr) << stop;
        EXPECT_EQ(p.bandBottom, nullptr) << stop;
        EXPECT_EQ(p.scanLine, nullptr) << stop;
        EXPECT_EQ(p.credits, nullptr) << stop;
        EXPECT_EQ(p.portraits, nullptr) << stop;
        EXPECT_FALSE(plansState().setUp) << stop;
    }
    plansSetPortraits(false);
}

} // namespace
