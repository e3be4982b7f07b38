// Smile and Final: Final drawn over the face from Smile's first frame, then owning the frame;
// Final's cues at their times with what they start; the title's opacity, sparks, outlines and
// the black at the end; the sparks' draws and hops; the title's and the balls' media; the
// release wherever the show stops; the frames the program captures to the end of the show.

#include "effects/layer2d.h"
#include "effects/spline_line.h"
#include "engine/edge_list.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "platform/gl_table.h"
#include "scenes/final/end_overlays.h"
#include "scenes/final/final.h"
#include "scenes/final/title_sparks.h"
#include "scenes/smile/smile.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFps = 30.0;
constexpr double kFrame = 1.0 / kFps;
constexpr double kFinalOwns = kSmileEnd, kEnd = kShowSeconds;

// What each cue of "FinalHC" starts, as seen from outside.
struct CueEffect {
    double time;
    const char* what;
    bool (*started)(const FinalObjects&);
};
const CueEffect kCues[] = {
    {kFinalOwns, "outlines", [](const FinalObjects& f) { return f.outlines.speed == 0.2f; }},
    {kFinalOwns, "light shafts", [](const FinalObjects& f) { return f.light.speed == 0.25f; }},
    {171.836, "title pulse", [](const FinalObjects& f) { return f.pulse.speed == 0.125f; }},
    {177.836, "title settles", [](const FinalObjects& f) { return f.titleBase.speed == 0.25f; }},
    {180.836, "address and flash",
     [](const FinalObjects& f) {
         return !f.overlays->address->hidden() && f.overlays->address->fading();
     }},
    {181.836, "end scroll", [](const FinalObjects& f) { return !f.overlays->scroll->hidden(); }},
    {191.836, "fade to black", [](const FinalObjects& f) { return !f.overlays->black->hidden(); }},
};

// A ramp started at `cue` climbing `speed` a second, as the frame at show time t leaves it.
float rampAt(double t, double cue, float speed) {
    return t < cue ? 0.0f : std::min(1.0f, static_cast<float>(speed * (t - cue)));
}

TEST(SmileFinal, FinalDrawsOverSmileThenItsCuesDriveTheEnd) {
    Show show;
    show.play(kFps, kSmileStart - 0.5, {{1.0, kSmileStart - 0.5}});
    std::vector<double> started(std::size(kCues), -1.0);
    bool smileSeen = false;
    while (showRunning) {
        const double t = showTime();
        const std::string ops = show.pass();
        show.advance(kFrame);
        const FinalObjects& f = finalObjects();
        if (t < kSmileStart || !f.overlays) continue;
        const std::string when = std::to_string(t);
        if (t < kFinalOwns) {
            // Smile clears and presents; Final, inside, clears only depth (Multi's last frame
            // comes first in the hand-over pass)
            EXPECT_EQ(ops, smileSeen ? "CdP" : "CPCdP") << when;
            smileSeen = true;
        } else {
            // Smile's last frame with Final over it, then Final's own
            EXPECT_EQ(ops, t < kFinalOwns + kFrame ? "CdPCP" : "CP") << when;
        }
        for (size_t i = 0; i < std::size(kCues); ++i)
            if (started[i] < 0 && kCues[i].started(f)) started[i] = t;

        // the ramps, the title's opacity, the sparks' fade
        const float slack = 0.26f * 2 * static_cast<float>(kFrame);
        EXPECT_NEAR(f.outlines.value, rampAt(t, kFinalOwns, 0.2f), slack) << when;
        EXPECT_NEAR(f.light.value, rampAt(t, kFinalOwns, 0.25f), slack) << when;
        EXPECT_NEAR(f.pulse.value, rampAt(t, 171.836, 0.125f), slack) << when;
        EXPECT_NEAR(f.titleBase.value, rampAt(t, 177.836, 0.25f), slack) << when;
        const float opacity = f.title->materials->colour.a;
        EXPECT_EQ(opacity,
                  finalTitleOpacity(f.pulse.value, f.titleBase.value, finalState().lastReading))
            << when;
        EXPECT_LE(opacity, 0.7f) << when;
        if (t < 171.836) {
            EXPECT_EQ(opacity, 0.0f) << when;
        }
        if (t > 181.836 + kFrame) {
            EXPECT_FLOAT_EQ(opacity, 0.7f) << when;
        }
        const float sparks = f.sparks->sparks.front().line.startColour.a;
        EXPECT_NEAR(sparks, std::min(1.0, (t - kSmileStart) / 5.0), 2 * kFrame / 5.0) << when;

        // the flash is hidden once faded, the scroll leaves the screen, the black stays
        const EndOverlays& o = *f.overlays;
        const double settled = 2 * kFrame; // a fade may end a frame late (summed steps)
        if (t > 181.836 + settled) {
            EXPECT_TRUE(o.flash->hidden()) << when;
            EXPECT_EQ(o.address->alpha, 1.0f) << when;
        }
        if (t > 196.836 + settled) {
            EXPECT_FLOAT_EQ(o.scroll->y, -o.scroll->scaleY * o.scroll->baseHeight / 2) << when;
        }
        if (t > 197.036 + settled) {
            EXPECT_EQ(o.black->alpha, 1.0f) << when;
        }
    }
    EXPECT_TRUE(smileSeen);
    for (size_t i = 0; i < std::size(kCues); ++i) {
        EXPECT_GE(started[i], kCues[i].time) << kCues[i].what;
        EXPECT_LT(started[i], kCues[i].time + kFrame) << kCues[i].what;
    }
    // Final's set-up ran in Smile's first frame, inside Smile's private list, and the show
    // ended by itself at its end with the black fully opaque
    const double setUp = firstRun("FinalInitialise");
    EXPECT_EQ(setUp, firstRun("SmileMainLoop"));
    EXPECT_GE(setUp, kSmileStart);
    EXPECT_LT(setUp, kSmileStart + kFrame);
    EXPECT_GE(taskRuns().back().showTime, kEnd);
    EXPECT_LT(taskRuns().back().showTime, kEnd + kFrame);
    EXPECT_EQ(finalObjects().overlays->black->alpha, 1.0f);
}

TEST(SmileFinal, TitlePulsesTwiceASecondUntilItSettles) {
    // settled: 0.7 whatever the pulse and the time
    for (double t : {0.0, 0.1, 0.37, 12.5})
        for (float pulse : {0.0f, 0.5f, 1.0f})
            EXPECT_FLOAT_EQ(finalTitleOpacity(pulse, 1.0f, t), 0.7f) << t << " " << pulse;
    // pulsing in full: from 0 to 0.7 and back twice a second
    EXPECT_NEAR(finalTitleOpacity(1.0f, 0.0f, 0.125), 0.7f, 1e-5f);
    EXPECT_NEAR(finalTitleOpacity(1.0f, 0.0f, 0.375), 0.0f, 1e-5f);
    EXPECT_NEAR(finalTitleOpacity(1.0f, 0.0f, 0.625), 0.7f, 1e-5f);
    EXPECT_EQ(finalTitleOpacity(0.0f, 0.0f, 0.125), 0.0f);
}

// A title of two objects, the first without vertices (a damaged file's), the second a row of
// ten vertices along x.
constexpr uint32_t kVertices = 10;

class SparksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        useGlTable(nullGlTable());
        auto* row = new SceneObject;
        row->name = "row";
        row->allocateMesh(kVertices, 0, 0);
        for (uint32_t i = 0; i < kVertices; ++i)
            row->vertices[i].world = {10.0f * static_cast<float>(i), 0, 0};
        title = std::make_unique<Scene>();
        title->addObject(row);
        auto* empty = new SceneObject;
        empty->name = "empty";
        title->addObject(empty); // head-inserted: the empty object comes first
    }
    void TearDown() override {
        title.reset();
        stopEngine();
    }

    std::unique_ptr<Scene> title;
};

// The curve runs from control point 1 to control point 2 (of 5).
void expectThreaded(const TitleSpark& spark, const std::string& when) {
    const uint32_t first = (spark.start + spark.stride) % kVertices;
    const uint32_t second = (spark.start + 2 * spark.stride) % kVertices;
    EXPECT_FLOAT_EQ(spark.line.evaluate(0.0f).x, 10.0f * static_cast<float>(first)) << when;
    EXPECT_FLOAT_EQ(spark.line.evaluate(1.0f).x, 10.0f * static_cast<float>(second)) << when;
}

TEST_F(SparksTest, SparksDrawTheirPlacesInOrderAndAreThreadedOnce) {
    seedShowRand(7);
    const TitleSparks sparks(*title);
    ASSERT_EQ(sparks.sparks.size(), 35u) << "none for the object without vertices";
    seedShowRand(7);
    for (const TitleSpark& spark : sparks.sparks) {
        const uint32_t start = static_cast<uint32_t>(showRand()) % kVertices;
        const uint32_t stride = 1 + static_cast<uint32_t>(showRand()) % 7;
        const float interval = 0.2f * showRandUnit();
        EXPECT_EQ(spark.stride, stride);
        EXPECT_EQ(spark.start, (start + stride) % kVertices) << "one hop at the start";
        EXPECT_EQ(spark.interval, interval);
        EXPECT_EQ(spark.countdown, interval);
        EXPECT_EQ(spark.line.segments, 5 * static_cast<int>(stride));
        EXPECT_EQ(spark.line.pointCount(), 5);
        expectThreaded(spark, "at the start");
    }
}

TEST_F(SparksTest, SparksHopWhenTheirWaitIsOverAndFadeInOverFiveSeconds) {
    TitleSparks sparks(*title);
    sparks.sparks.erase(sparks.sparks.begin() + 2, sparks.sparks.end());
    TitleSpark& eager = sparks.sparks[0]; // no wait: it hops every frame
    eager.interval = eager.countdown = 0.0f;
    eager.stride = 3;
    TitleSpark& patient = sparks.sparks[1];
    patient.interval = patient.countdown = 0.25f;
    const uint32_t eagerStart = eager.start, patientStart = patient.start;
    for (int frame = 1; frame <= 10; ++frame) {
        sparks.draw(0.1f);
        const std::string when = "frame " + std::to_string(frame);
        EXPECT_EQ(eager.start, (eagerStart + 3 * frame) % kVertices) << when;
        EXPECT_EQ(patient.start, (patientStart + patient.stride * (frame / 3)) % kVertices) << when;
        expectThreaded(eager, when);
        expectThreaded(patient, when);
        const float opacity = std::min(1.0f, 0.1f * static_cast<float>(frame) / 5.0f);
        EXPECT_NEAR(eager.line.startColour.a, opacity, 1e-6f) << when;
        EXPECT_NEAR(patient.line.endColour.a, opacity, 1e-6f) << when;
    }
}

// The show's media for the end: the title welded with its outlines flagged (each outline edge
// then has a neighbour on the other side) under an alpha-blended head material, and balls with
// flagged edges for their shafts.
TEST(FinalMedia, TitleIsWeldedAndOutlinedAndTheBallsCastShafts) {
    Show show;
    const FinalObjects& f = finalObjects();
    size_t titleEdges = 0;
    for (SceneObject* o = f.title->objects; o; o = o->nextSibling) {
        ASSERT_NE(o->edgeList, nullptr) << o->name;
        EXPECT_FALSE(o->vertices.empty()) << o->name;
        for (const Edge& e : o->edgeList->edges)
            EXPECT_NE(e.neighbour, nullptr) << o->name << ": a closed outline";
        titleEdges += o->edgeList->edges.size();
    }
    EXPECT_GT(titleEdges, 500u);
    for (SceneObject* o = f.balls->objects; o; o = o->nextSibling) {
        ASSERT_NE(o->edgeList, nullptr) << o->name;
        EXPECT_FALSE(o->edgeList->edges.empty()) << o->name;
        EXPECT_EQ(o->options, 0u) << o->name;
    }
    show.play(kFps, kSmileStart + kFrame, {{1.0, kSmileStart - 0.1}});
    ASSERT_NE(f.overlays, nullptr);
    EXPECT_EQ(f.title->materials->blendMode, kBlendAlpha) << f.title->materials->name;
    // Smile's face morphs and is drawn as faces
    Scene* face = smileScene();
    ASSERT_NE(face, nullptr);
    int morphing = 0;
    for (SceneObject* o = face->objects; o; o = o->nextSibling) {
        EXPECT_EQ(o->drawMode, static_cast<uint32_t>(kDrawFaces)) << o->name;
        morphing += o->morphTrack ? 1 : 0;
    }
    EXPECT_EQ(morphing, 1);
}

TEST(SmileFinal, ReleaseFreesEverythingWhereverTheShowStops) {
    for (double stop : {164.0, 166.0, 175.0, 190.0, 199.0}) {
        {
            Show show;
            show.play(kFps, stop, {{1.0, std::min(stop, kSmileStart) - 0.5}});
            EXPECT_EQ(showRunning, stop < kEnd) << stop;
        } // the end-of-show releases run here
        const FinalObjects& f = finalObjects();
        for (const void* object :
             {static_cast<const void*>(f.title), static_cast<const void*>(f.balls),
              static_cast<const void*>(f.sparks), static_cast<const void*>(f.shafts),
              static_cast<const void*>(f.noise), static_cast<const void*>(f.overlays),
              static_cast<const void*>(smileScene())})
            EXPECT_EQ(object, nullptr) << stop;
        for (const SceneState* s : {&smileState(), &finalState()}) {
            EXPECT_FALSE(s->setUp) << stop;
            EXPECT_EQ(s->privateTasks, nullptr) << stop;
        }
    }
}

TEST(SmileFinal, CapturedFramesRunFromTheFaceThroughTheBallsToBlack) {
    // past the end: the program must stop by itself, with status 0
    const CapturedShow capture("smile-final-capture", 2, 164.5, 199.0);
    ASSERT_TRUE(capture.ran());
    std::vector<uint8_t> previous, current;
    for (double t : {165.0, 167.0, 169.5, 171.0, 176.0, 181.0, 186.0, 190.0}) {
        EXPECT_GT(capture.meanBrightness(t, current), 8.0) << t;
        EXPECT_NE(current, previous) << t;
        previous.swap(current);
    }
    EXPECT_LT(capture.meanBrightness(197.5, current), 0.5) << "faded to black";
    EXPECT_LT(capture.meanBrightness(198.0, current), 0.0) << "the show ended on time";
}

} // namespace
