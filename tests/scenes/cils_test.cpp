// Cils: the lashes' geometry and lights, its cue actions at their times across the show
// (Oeil's cues, its own, the hand-over to Ghost), and its effects freed by the release.

#include "effects/layer2d.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "platform/gl_table.h"
#include "scenes/cils/cils.h"
#include "scenes/cils/drifting_words.h"
#include "scenes/cils/glow_sprites.h"
#include "scenes/cils/lash_burst.h"
#include "scenes/cils/tunnel_backdrop.h"
#include "scenes/ghost/ghost.h"
#include "tests/effects/effect_fixture.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

TEST(Cils, LashesSpiralFromPoleToPoleWithTheirLightsAtRandomPlaces) {
    startEngine(640, 480);
    useGlTable(nullGlTable());
    seedShowRand(1);
    LashStrands lashes;
    // the generator's numbers, in order, place the lights
    ShowNumbers numbers;
    for (const LashStrand& strand : lashes.strands)
        EXPECT_FLOAT_EQ(strand.phase, numbers.next());
    const Vec3 bottom = lashes.strands[0].rest[kLashPoints - 1];
    EXPECT_NEAR(bottom.x, 0.0f, 1e-4f);
    EXPECT_NEAR(bottom.y, -100.0f, 1e-4f);
    // half-way up, after nine half turns, the lash lies flat along −x
    const Vec3 middle = lashes.strands[kLashCount / 2].rest[kLashPoints - 1];
    EXPECT_NEAR(middle.x, -100.0f, 0.05f);
    EXPECT_NEAR(middle.y, 0.0f, 0.05f);
    EXPECT_EQ(lashes.strands[kLashCount / 2].rest[0].x, 0.0f) << "every lash grows from the centre";

    // a light that passes the tip starts again at the root in the same frame
    Scene scene; // current, with its camera
    lashes.strands[0].phase = 0.99f;
    lashes.strands[1].phase = 0.5f;
    lashes.update(1.0f, 0.04f, 1.0f);
    EXPECT_EQ(lashes.strands[0].phase, 0.0f);
    EXPECT_FLOAT_EQ(lashes.strands[1].phase, 0.52f);
    EXPECT_EQ(lashes.strands[0].line.startColour.a, 1.0f);
    stopEngine();
}

// One of the scene's moments: at or just after `time`, what must hold.
struct Moment {
    double time;
    const char* what;
    std::function<void()> check;
};

TEST(Cils, CueActionsHappenAtTheirTimesAndGhostTakesOver) {
    const Moment moments[] = {
        {83.32, "set up by Oeil, waiting",
         [] {
             ASSERT_NE(cilsLashes(), nullptr);
             EXPECT_FALSE(cilsState().ownsFrame);
             EXPECT_EQ(firstRun("CilsMainLoop"), -1.0) << "paused until the resume cue";
         }},
        {85.4, "resumed under Oeil: the glows start with the first frame",
         [] {
             EXPECT_GE(firstRun("CilsMainLoop"), kCilsResume);
             EXPECT_FALSE(cilsGlows()->layers[0]->hidden());
             EXPECT_FLOAT_EQ(cilsLashes()->alpha.value, 1.0f);
             // the up-and-down words: the first of a pair runs down, its copy up
             EXPECT_GT(cilsWords()->words[3][0]->speedY, 0.0f);
             EXPECT_LT(cilsWords()->words[3][1]->speedY, 0.0f);
             EXPECT_GT(cilsWords()->words[0][0]->speedX, 0.0f);
             EXPECT_LT(cilsWords()->words[0][1]->speedX, 0.0f);
             for (const TunnelGridEntry& e : cilsBackdrop()->grid)
                 EXPECT_TRUE(std::isfinite(e.s2) && std::isfinite(e.t2)) << "even at the centre";
         }},
        {86.9, "owning the frame", [] { EXPECT_TRUE(cilsState().ownsFrame); }},
        {89.36, "glows restart",
         [] {
             for (Layer2D* glow : cilsGlows()->layers) {
                 EXPECT_FALSE(glow->hidden());
                 EXPECT_TRUE(glow->fading());
                 EXPECT_LT(glow->alpha, 0.1f);
             }
         }},
        {91.36, "glows restart again", [] { EXPECT_LT(cilsGlows()->layers[3]->alpha, 0.1f); }},
        {92.33, "the backdrop dims",
         [] {
             EXPECT_TRUE(cilsBackdrop()->fading);
             EXPECT_GT(cilsBackdrop()->fadeTimer, 0.9f);
         }},
        {93.30, "Ghost not yet there",
         [] {
             EXPECT_EQ(ghostLightning(), nullptr);
             EXPECT_TRUE(cilsBlackLayer()->hidden());
         }},
        {93.33, "Ghost set up underneath; the lashes and words fade",
         [] {
             EXPECT_NE(ghostLightning(), nullptr);
             EXPECT_FALSE(ghostState().ownsFrame);
             const Layer2D& black = *cilsBlackLayer();
             EXPECT_FALSE(black.hidden());
             // Ghost comes in from black: the whole screen, not a box in its middle
             EXPECT_FLOAT_EQ(black.scaleX * black.baseWidth, 1.0f);
             EXPECT_FLOAT_EQ(black.scaleY * black.baseHeight, 1.0f);
             EXPECT_FLOAT_EQ(black.x, 0.5f);
             EXPECT_FLOAT_EQ(black.y, 0.5f);
             EXPECT_TRUE(cilsLashes()->alpha.running);
             EXPECT_EQ(cilsLashes()->alpha.target, 0.0f);
             EXPECT_TRUE(cilsWords()->caption->fading());
         }},
        {93.4, "the backdrop is gone for good", [] { EXPECT_LT(cilsBackdrop()->fadeTimer, 0.0f); }},
        {96.2, "Ghost owns the frame, Cils is gone",
         [] {
             EXPECT_EQ(cilsLashes(), nullptr);
             EXPECT_EQ(cilsBackdrop(), nullptr);
             EXPECT_EQ(cilsGlows(), nullptr);
             EXPECT_EQ(cilsWords(), nullptr);
             EXPECT_EQ(cilsBlackLayer(), nullptr);
             EXPECT_EQ(cilsScene(), nullptr);
             EXPECT_TRUE(ghostState().ownsFrame);
             EXPECT_GE(firstRun("CilsRelease"), kCilsEnd);
         }},
    };
    Show show;
    show.play(10.0, 83.0, {{0.2, 83.0}}); // the scenes before, in one long frame
    for (const Moment& m : moments) {
        show.play(50.0, m.time);
        SCOPED_TRACE(std::string(m.what) + " at " + std::to_string(showTime()));
        m.check();
    }
    EXPECT_EQ(show.mainTasks.head()->name, "GhostMainLoop");
}

} // namespace
