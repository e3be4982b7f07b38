// Neurones: its cue actions at their times, its sparks' paths through the network, the flare
// hiding behind the network, the cross-over into Plans, Escape in the middle, and the frames
// the program captures of the whole scene.

#include "effects/layer2d.h"
#include "effects/lens_flare.h"
#include "effects/picture_strips.h"
#include "engine/scene.h"
#include "scenes/neurones/neuro_words.h"
#include "scenes/neurones/neuron_sparks.h"
#include "scenes/neurones/neurones.h"
#include "scenes/plans/plans.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kFps = 30.0;
constexpr float kSeventhEighths = 7.0f / 8.0f; // a jolt after the one camera update of its pass

// The half extents are the expected scales, so a full 640 x 480 screen gives right 639, scaleX
// 319.5 and, when centred, centreX 319.5.
void expectViewport(const Viewport& v, int right, int bottom, float centreX, float centreY,
                    const std::string& when) {
    EXPECT_EQ(v.right, right) << when;
    EXPECT_EQ(v.bottom, bottom) << when;
    EXPECT_FLOAT_EQ(v.scaleX, right / 2.0f) << when;
    EXPECT_FLOAT_EQ(v.scaleY, bottom / 2.0f) << when;
    EXPECT_FLOAT_EQ(v.centreX, centreX) << when;
    EXPECT_FLOAT_EQ(v.centreY, centreY) << when;
    // The camera keeps a viewport of its own. Network and camera are followed without a null
    // check, so call this only while the scene is alive.
    const Viewport& camera = neuronesObjects().network->currentCamera->viewport;
    EXPECT_EQ(camera.right, right) << when << ": the 3D picture follows";
    EXPECT_FLOAT_EQ(camera.centreX, centreX) << when << ": the 3D picture follows";
}

// Reads the live words object rather than the one handed to a check, so it needs the scene set up
// and an index below kNeuroCaptions.
bool captionShown(int i) { return !neuronesObjects().words->captions[i].hidden(); }

// The first pass at or after each time, with what its cue must have done (640 x 480 screen).
struct CueCase {
    double time;
    const char* what;
    std::function<void(const NeuronesObjects&, const std::string&)> check;
};

// Entries stay in ascending time order, because one show is played forward through the whole table
// and cannot go back.
const CueCase kCues[] = {
    {30.7, "before the first cue: strips out, words and captions hidden",
     [](const NeuronesObjects& o, const std::string& when) {
         EXPECT_EQ(o.strips->level.value, 0.0f) << when;
         for (int i = 0; i < kNeuroCaptions; ++i)
             EXPECT_FALSE(captionShown(i)) << when;
         for (const Layer2D& f : o.words->fragments)
             EXPECT_TRUE(f.hidden()) << when;
         EXPECT_TRUE(o.black->hidden()) << when;
         expectViewport(o.viewport, 639, 479, 319.5f, 239.5f, when);
     }},
    {33.59, "beat 0: a sideways jolt, strips up, the first caption",
     [](const NeuronesObjects& o, const std::string& when) {
         EXPECT_FLOAT_EQ(o.shakeX, kSeventhEighths) << when;
         EXPECT_GT(o.strips->level.value, 0.95f) << when;
         // A caption can be shown and fading at once: its fade starts on the beat and it counts as
         // hidden only later, as the check at beat 1 confirms.
         EXPECT_TRUE(captionShown(0) && o.words->captions[0].fading()) << when;
         EXPECT_TRUE(o.spinner->fading()) << when;
     }},
    {35.034, "strip cue: the strips come back at half level",
     [](const NeuronesObjects& o, const std::string& when) {
         // The two bounds leave room for a pass that lands up to a frame after the cue, while
         // still ruling out a full-level return.
         EXPECT_GT(o.strips->level.value, 0.45f) << when;
         EXPECT_LE(o.strips->level.value, 0.5f) << when;
     }},
    {35.99, "fragment 1 shows and zooms out from twice its size",
     [](const NeuronesObjects& o, const std::string& when) {
         const Layer2D& f = o.words->fragments[0];
         EXPECT_FALSE(f.hidden()) << when;
         // Nearly transparent and nearly double size together mean the fragment has only just
         // started.
         EXPECT_LT(f.alpha, 0.1f) << when;
         EXPECT_GT(f.scaleX, 1.9f) << when;
         EXPECT_TRUE(o.words->fragments[1].hidden()) << when;
     }},
    {36.478, "beat 1: an upward jolt and the second caption",
     [](const NeuronesObjects& o, const std::string& when) {
         // Same size as the jolt of beat 0, after the same single camera update; the negative sign
         // is what makes it go up.
         EXPECT_FLOAT_EQ(o.shakeY, -kSeventhEighths) << when;
         EXPECT_TRUE(captionShown(1)) << when;
         EXPECT_FALSE(captionShown(0)) << when << ": the first has faded";
     }},
    {38.99, "all six fragments have started",
     [](const NeuronesObjects& o, const std::string& when) {
         EXPECT_FALSE(o.words->fragments[5].hidden()) << when;
         EXPECT_LT(o.words->fragments[5].scaleX, 0.4f) << when << ": it zooms in from 0.3";
     }},
    {39.366, "beat 2: the third caption",
     [](const NeuronesObjects&, const std::string& when) { EXPECT_TRUE(captionShown(2)) << when; }},
    {42.254, "beat 3: the captions start over",
     [](const NeuronesObjects& o, const std::string& when) {
         EXPECT_TRUE(captionShown(0)) << when;
         // Beats 0 to 2 showed captions 0 to 2, so beat 3 wraps to caption 0 and leaves 1 for the
         // beat after.
         EXPECT_EQ(o.words->nextCaption, 1) << when;
     }},
    {kPlansSetUp, "Plans starts under a window 80 % wide",
     [](const NeuronesObjects& o, const std::string& when) {
         EXPECT_TRUE(plansState().setUp) << when;
         // Being set up and owning the frame are separate: Plans already runs here, but takes the
         // frame only when Neurones ends.
         EXPECT_FALSE(plansState().ownsFrame) << when;
         EXPECT_FALSE(o.black->hidden()) << when;
         expectViewport(o.viewport, 510, 479, 319.5f, 239.5f, when);
     }},
    {52.9833, "the window shrinks to 65 % and jumps up right",
     [](const NeuronesObjects& o, const std::string& when) {
         // The centre moves by an eighth of the screen each way: 319.5 + 80 and 239.5 + 60. A
         // larger y is higher up.
         expectViewport(o.viewport, 415, 311, 399.5f, 299.5f, when);
     }},
    {53.13, "up left",
     [](const NeuronesObjects& o, const std::string& when) {
         expectViewport(o.viewport, 415, 311, 239.5f, 299.5f, when);
     }},
    {53.27, "down right",
     [](const NeuronesObjects& o, const std::string& when) {
         // Right again, but now 60 below the middle: 239.5 - 60 = 179.5.
         expectViewport(o.viewport, 415, 311, 399.5f, 179.5f, when);
     }},
    {53.42, "40 % in the middle",
     [](const NeuronesObjects& o, const std::string& when) {
         expectViewport(o.viewport, 254, 190, 319.5f, 239.5f, when);
     }},
};

TEST(Neurones, CuesActAtTheirTimes) {
    Show show;
    show.play(kFps, 30.6);
    for (const CueCase& c : kCues) {
        show.play(kFps, c.time);
        // The label is built before the pass, so a failure reports the show time at which that
        // pass ran.
        const std::string when = std::string(c.what) + " at " + std::to_string(showTime());
        show.pass();
        c.check(neuronesObjects(), when);
        // The pass above was run by hand, so the clock is moved on a frame before the next case
        // plays from there.
        show.advance(1.0 / kFps);
    }
}

TEST(Neurones, SparksLeaveTheLightAndBounceInsideTheNetwork) {
    Show show;
    show.play(kFps, 30.7);
    const NeuronSparks& sparks = *neuronesObjects().sparks;
    EXPECT_FLOAT_EQ(sparks.range, neuronesObjects().network->findLight("MainL")->outerRange * 2);
    for (const NeuronSpark& spark : sparks.sparks) {
        const LightTrail& trail = spark.trail;
        // Stops the test here, since the key count below goes through this pointer.
        ASSERT_NE(trail.track, nullptr);
        // one segment, and 35 more for every bounce: one key more than legs
        EXPECT_EQ(trail.segments % 35, 1u);
        // Integer division drops the one extra segment. With 71 segments there are 2 bounces, so 3
        // legs, 4 keys and a duration between 2.4 and 3.9 s.
        const unsigned bounces = trail.segments / 35;
        EXPECT_GE(bounces, 1u) << "the network closes round the light within reach";
        EXPECT_EQ(trail.track->keyCount(), bounces + 2);
        EXPECT_GE(trail.duration, 0.8f * (bounces + 1));
        EXPECT_LE(trail.duration, 1.3f * (bounces + 1));
        EXPECT_EQ(trail.depthTest, 1);
        EXPECT_FLOAT_EQ(trail.headColour.g, 1.0f);
    }
    // a finished spark fades over a second and is launched again from the light
    show.play(kFps, 38.0);
    int fading = 0;
    for (const NeuronSpark& spark : sparks.sparks)
        fading += spark.done && spark.fade < spark.fadeTotal ? 1 : 0;
    EXPECT_GT(fading, 0);
}

TEST(Neurones, TheFlareHidesBehindTheNetworkAndComesBack) {
    Show show;
    show.play(kFps, 30.7);
    int hidden = 0, clear = 0;
    // Samples each frame for about 22 s, some 650 passes, and stops while the network still
    // exists.
    while (showTime() < 52.6) {
        show.pass();
        const float target = neuronesObjects().flare->centreTarget;
        // Only the exact end values are counted; a target in between would add to neither total.
        hidden += target == 0.0f ? 1 : 0;
        clear += target == 1.0f ? 1 : 0;
        show.advance(1.0 / kFps);
    }
    EXPECT_GT(hidden, 15) << "the light passes behind cells and fibres";
    EXPECT_GT(clear, hidden) << "and is in view most of the time";
}

TEST(Neurones, PlansIsDrawnUnderneathFromItsCueAndTakesOverAtTheEnd) {
    Show show;
    show.play(kFps, kPlansSetUp);
    // Emptied after playing up to the cue, so the list holds only the tasks of the one pass that
    // follows.
    taskRuns().clear();
    EXPECT_EQ(show.pass(), "CdP") << "Plans clears only depth for Neurones on top";
    std::vector<std::string> names;
    for (const TaskRun& run : taskRuns())
        names.push_back(run.name);
    // The order matters: Neurones runs first, then Plans is initialised and runs its main loop
    // within that same pass.
    EXPECT_EQ(names,
              (std::vector<std::string>{"NeuroMainLoop", "PlansInitialise", "PlansMainLoop"}));
    show.play(kFps, kNeuronesEnd);
    EXPECT_EQ(show.pass(), "CdPCP");
    // The release happens in the very pass that hands over, so nothing may use the network after
    // it.
    EXPECT_EQ(neuronesObjects().network, nullptr);
    EXPECT_EQ(show.mainTasks.head()->name, "PlansMainLoop");
    EXPECT_TRUE(plansState().ownsFrame);
}

TEST(Neurones, EscapeInTheMiddleReleasesEverything) {
    {
        Show show;
        show.play(kFps, 40.0);
        // Proves the scene was alive before the stop; otherwise the null checks below would pass
        // without any release having run.
        ASSERT_NE(neuronesObjects().sparks, nullptr);
    } // the end-of-show releases run here
    // These objects live outside the show, so they can still be read after it has been destroyed.
    const NeuronesObjects& o = neuronesObjects();
    EXPECT_EQ(o.network, nullptr);
    EXPECT_EQ(o.text, nullptr);
    EXPECT_EQ(o.flare, nullptr);
    EXPECT_EQ(o.sparks, nullptr);
    EXPECT_EQ(o.words, nullptr);
    EXPECT_EQ(o.strips, nullptr);
    EXPECT_EQ(o.flash, nullptr);
    EXPECT_EQ(o.black, nullptr);
    EXPECT_EQ(o.spinner, nullptr);
    EXPECT_EQ(neuronesState().privateTasks, nullptr);
}

// Mean brightness (0 ... 255) of the rectangle [x0, x1) x [y0, y1) of a 640 x 480 frame.
double regionBrightness(const std::vector<uint8_t>& rgb, int x0, int y0, int x1, int y1) {
    // Expects three bytes per pixel in rows of 1920 bytes. The rectangle must lie inside the frame
    // and must not be empty, or the mean divides by zero.
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0 * 3; x < x1 * 3; ++x)
            sum += rgb[static_cast<size_t>(y) * 640 * 3 + x];
    return sum / ((x1 - x0) * 3.0 * (y1 - y0));
}

TEST(Neurones, CapturedFramesShowTheNetworkMovingAndItsWindowOnTop) {
    const CapturedShow capture("neurones-capture", 4, 30.6, 53.55);
    ASSERT_TRUE(capture.ran());
    // The first comparison is against an empty vector, so it holds for a frame with pixels; later
    // ones compare neighbouring times.
    std::vector<uint8_t> previous, current;
    for (double t : {31.0, 33.75, 36.5, 40.0, 45.0, 50.0, 52.5}) {
        // This call also fills current with the frame's pixels, so it has to come before the
        // comparison.
        EXPECT_GT(capture.meanBrightness(t, current), 15.0) << t;
        EXPECT_NE(current, previous) << t;
        previous.swap(current);
    }
    // the last window, 40 % of the screen in its middle, still shows the network over Plans
    ASSERT_GT(capture.meanBrightness(53.5, current), 0.0);
    // The window spans about 192 to 447 across and 144 to 335 down, that is 319.5 ± 127 and 239.5
    // ± 95. The rectangle stays inside it, so Plans around the window cannot supply the
    // brightness.
    EXPECT_GT(regionBrightness(current, 200, 160, 440, 320), 15.0);
}

} // namespace
