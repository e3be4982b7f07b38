// Oeil: the golden lines and the eye grid against their rules, the cue actions at their times
// (words, titles, the transition and its kicks, Cils waiting underneath), the release, and the
// frames the program captures from Plans into Oeil's transition.

#include "data/archive_manager.h"
#include "effects/layer2d.h"
#include "effects/layer2d_echo.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/gl_table.h"
#include "scenes/cils/cils.h"
#include "scenes/oeil/eye_grid.h"
#include "scenes/oeil/line_frame.h"
#include "scenes/oeil/oeil.h"
#include "scenes/oeil/word_show.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class OeilPartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startEngine(640, 480);
        useGlTable(nullGlTable());
        ASSERT_TRUE(archiveManager()->openArchive(ZUMARO_ARCHIVE));
    }
    void TearDown() override { stopEngine(); }
};

TEST_F(OeilPartsTest, LinesAreThrownTowardsTheMiddleAndDriftHome) {
    LineFrame frame;
    ASSERT_EQ(frame.lines.size(), 9u);
    const FrameLine& first = frame.lines[0]; // y = 409, from x = 0, 302 long
    EXPECT_FLOAT_EQ(first.home[0].y, 409.0f / 480);
    EXPECT_EQ(first.home[0].x, first.home[1].x) << "point 0 doubles point 1";
    EXPECT_FLOAT_EQ(first.home[12].x, 11 * 302.0f / 12 / 640);
    const FrameLine& column = frame.lines[4]; // x = 540, from y = 0, 545 long
    EXPECT_FLOAT_EQ(column.home[5].x, 540.0f / 640);
    EXPECT_FLOAT_EQ(column.home[5].y, 4 * 545.0f / 12 / 480);

    // point 12 of the first line: its numbers are the 25th and 26th of the kick
    seedShowRand(1);
    for (int i = 0; i < 24; ++i)
        showRand();
    const float r1 = showRandUnit(), r2 = showRandUnit();
    seedShowRand(1);
    frame.kick(0.5f);
    const Vec3 home = first.home[12];
    const float w = 0.5f * std::min(1.0f, home.x / 0.5f);
    const float angle = 4 * 3.14159265f; // k / 12 × 4π with k = 12
    EXPECT_NEAR(first.current[12].x,
                home.x * (1 - w) + w * (r1 * std::cos(angle) * w * 0.3f + 0.5f), 1e-6f);
    EXPECT_NEAR(first.current[12].y,
                home.y * (1 - w) + w * (r2 * std::sin(angle) * w * 0.3f + 0.5f), 1e-6f);
    EXPECT_EQ(first.current[0].x, 0.0f) << "a point at the left edge has no weight";

    // a sixteenth of the way home per frame
    const Vec3 kicked = first.current[12];
    frame.update();
    EXPECT_NEAR(first.current[12].x, kicked.x + (home.x - kicked.x) / 16, 1e-6f);
    for (int i = 0; i < 300; ++i)
        frame.update();
    for (const FrameLine& line : frame.lines)
        for (int k = 0; k < kFramePoints; ++k) {
            EXPECT_NEAR(line.current[k].x, line.home[k].x, 1e-5f);
            EXPECT_NEAR(line.current[k].y, line.home[k].y, 1e-5f);
        }
}

TEST_F(OeilPartsTest, TheGridCoversTheScreenKicksRelaxAndTheBulgeFadesItSafely) {
    EyeGrid grid;
    grid.update(0.0f);
    // at rest every point covers its place on the screen, its picture point with it
    for (int i : {0, 7, 30})
        for (int j : {0, 15, 30}) {
            const GridPoint& p = grid.points[i * kEyeGridSide + j];
            EXPECT_NEAR(p.screenX, j / 30.0f, 1e-4f);
            EXPECT_NEAR(p.screenY, i / 30.0f, 1e-4f);
            EXPECT_NEAR(p.depth, 100.0f, 1e-3f);
            EXPECT_FLOAT_EQ(p.s, j / 30.0f);
        }

    // a rows kick with a small phase throws the top rows furthest; then an eighth back a frame
    grid.rowsKick(1.0f);
    const GridPoint& top = grid.points[15];
    const float f = std::sin(1.0f) * 20 + 50; // row 0: e = 1
    EXPECT_NEAR(top.current.y - top.target.y, f, 1e-4f);
    EXPECT_NEAR(top.current.z - top.target.z, std::cos(-1.0f) * 10, 1e-4f);
    const GridPoint& bottom = grid.points[30 * kEyeGridSide + 15];
    EXPECT_NEAR(bottom.current.y, bottom.target.y, 1e-4f) << "row 30: e = 0";
    const float before = top.current.y - top.target.y;
    grid.update(0.0f);
    EXPECT_NEAR(top.current.y - top.target.y, before * 7 / 8, 1e-3f);

    // a point at the eye keeps the screen place it had
    GridPoint& corner = grid.points[0];
    const float x = corner.screenX, y = corner.screenY;
    corner.current = grid.camera.eye;
    grid.update(0.0f);
    EXPECT_EQ(corner.screenX, x);
    EXPECT_EQ(corner.screenY, y);

    // fading before any bulge, and points thrown below the lowest depth, stay in range
    grid.fading = true;
    grid.alphaSpeed = -0.5f;
    grid.update(0.5f);
    for (const GridPoint& p : grid.points)
        ASSERT_FLOAT_EQ(p.alpha, std::pow(0.75f, 4.0f));
    grid.bulge(0.9f);
    EXPECT_EQ(grid.divisor, 16.0f);
    EXPECT_FLOAT_EQ(grid.alphaSpeed, -1.0f / 0.9f);
    EXPECT_LT(grid.lowest, grid.highest);
    grid.ripple(2.0f);
    grid.update(0.1f);
    for (const GridPoint& p : grid.points) {
        ASSERT_TRUE(std::isfinite(p.alpha));
        ASSERT_GE(p.alpha, 0.0f);
        ASSERT_LE(p.alpha, 1.0f);
    }
    for (int frame = 0; frame < 30; ++frame)
        grid.update(0.1f);
    EXPECT_EQ(grid.alpha, 0.0f);
}

// Word steps done by show time t: the runs of the left (or top) word cues.
int stepsBy(double t, const double (&runs)[3][3]) {
    int steps = 0;
    for (const auto& run : runs)
        for (int k = 0; k < run[2]; ++k)
            steps += kOeilSetUp + run[0] + run[1] * k <= t ? 1 : 0;
    return steps;
}

TEST(Oeil, WordsTitlesAndTheTransitionFollowTheirCues) {
    const double leftRuns[3][3] = {{1.252, 0.912, 10}, {10.372, 0.46, 10}, {14.932, 0.23, 15}};
    const double topRuns[3][3] = {{0.792, 0.912, 10}, {9.912, 0.46, 10}, {14.472, 0.23, 15}};
    Show show;
    for (double t : {68.5, 70.0, 75.0, 78.5, 80.0, 82.5, 83.25}) {
        show.play(30.0, t);
        const WordShow& words = *oeilObjects().words;
        EXPECT_EQ(words.leftIndex, 3 * stepsBy(showTime(), leftRuns) % 8) << t;
        EXPECT_EQ(words.topIndex, 3 * stepsBy(showTime(), topRuns) % 8) << t;
        const bool reviveOn = t > 74.35 && t < 77.65 + 0.6;
        EXPECT_NE(words.revive->layers[0]->hidden(), reviveOn) << t;
        const bool trashOn = t > 77.9 && t < 80.1 + 3.6;
        EXPECT_NE(words.trash->layers[0]->hidden(), trashOn) << t;
        EXPECT_EQ(oeilObjects().grid, nullptr) << t;
    }
    // the transition: the grid, Cils set up but waiting, ten kicks, then Cils underneath
    show.play(30.0, 83.335);
    ASSERT_NE(oeilObjects().grid, nullptr);
    EXPECT_TRUE(cilsState().setUp);
    EXPECT_FALSE(cilsState().ownsFrame);
    EXPECT_TRUE(oeilState().privateTasks->head()->paused);
    EXPECT_EQ(oeilObjects().kicks, 0);
    show.play(30.0, 85.2);
    EXPECT_EQ(oeilObjects().kicks, 10);
    EXPECT_TRUE(oeilObjects().lashesDrawn) << "the last kick is a ripple";
    EXPECT_TRUE(oeilState().privateTasks->head()->paused);
    show.play(30.0, 85.4);
    EXPECT_FALSE(oeilState().privateTasks->head()->paused);
    EXPECT_FALSE(oeilObjects().lashesDrawn);
    EXPECT_EQ(oeilObjects().grid->divisor, 16.0f);
    EXPECT_FALSE(oeilObjects().grid->fading);
    show.play(30.0, 85.9);
    EXPECT_TRUE(oeilObjects().grid->fading);
}

TEST(Oeil, AKickBeforeTheTransitionCueStillStartsIt) {
    Show show;
    show.play(30.0, 83.29);
    // one frame from before the transition's cue to past the first kick: both fire in it,
    // the kick first
    show.advanceTo(83.35);
    show.pass();
    ASSERT_NE(oeilObjects().grid, nullptr);
    EXPECT_EQ(oeilObjects().kicks, 1);
    EXPECT_TRUE(cilsState().setUp);
    EXPECT_TRUE(oeilState().privateTasks->head()->paused);
    show.play(30.0);
    EXPECT_FALSE(showRunning);
    EXPECT_GE(firstRun("CilsMainLoop"), kCilsResume);
    EXPECT_LT(firstRun("CilsMainLoop"), kCilsResume + 1.0 / 30);
}

TEST(Oeil, ReleaseFreesEverythingWhereverTheShowStops) {
    for (double stop : {70.0, 80.0, 84.0, 86.0, 87.0}) {
        {
            Show show;
            show.play(30.0, stop);
        }
        const OeilObjects& o = oeilObjects();
        EXPECT_EQ(o.eyeball, nullptr) << stop;
        EXPECT_EQ(o.lines, nullptr) << stop;
        EXPECT_EQ(o.words, nullptr) << stop;
        EXPECT_EQ(o.flash, nullptr) << stop;
        EXPECT_EQ(o.black, nullptr) << stop;
        EXPECT_EQ(o.grid, nullptr) << stop;
        EXPECT_FALSE(oeilState().setUp) << stop;
    }
}

TEST(Oeil, CapturedFramesRunFromPlansIntoOeilAndItsEye) {
    const CapturedShow capture("plans-oeil", 2, 0, 86.5);
    ASSERT_TRUE(capture.ran());
    struct Expected {
        double time;
        const char* what;
        bool blue; // the Plans corridor under its blue bands, else Oeil's warm pictures
    };
    const Expected frames[] = {
        {53.0, "Plans under Neurones", true},
        {56.0, "credits", true},
        {60.0, "reverse pass", true},
        {66.0, "credits end", true},
        {71.0, "Oeil through the fading Plans", false},
        {74.0, "the eyeball", false},
        {80.0, "titles", false},
        {84.0, "the eye grid", false},
    };
    std::vector<uint8_t> previous;
    for (const Expected& f : frames) {
        const CapturedFrame shown = capture.frame(f.time);
        const double red = shown.mean(0, 1, 0, 1, 0), blue = shown.mean(0, 1, 0, 1, 2);
        EXPECT_GT(shown.mean(), 8.0) << f.what;
        EXPECT_EQ(blue > red, f.blue) << f.what << ": " << red << " " << blue;
        EXPECT_NE(shown.rgb, previous) << f.what;
        previous = shown.rgb;
    }
}

} // namespace
