// Light trails seen through the default camera (at z = 100 looking at the origin): their keys,
// the line that grows along the path, its gradient and a rebuilt path.

#include "effects/light_trail.h"
#include "engine/renderer_instance.h"
#include "engine/scene.h"
#include "tests/effects/effect_fixture.h"

namespace {

class LightTrailTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Needs the started engine, so the base SetUp runs first; TearDown frees the scene before
        // the engine stops.
        scene = std::make_unique<Scene>(); // current, with the default camera
    }
    void TearDown() override {
        scene.reset();
        EffectTest::TearDown();
    }

    // A straight path along x: (x0, 0, 0) at time 0 to (x1, 0, 0) at time `end`.
    static void addPath(LightTrail& trail, float x0, float x1, float end) {
        // The setters act on the key added last, so each position must follow its own addKey.
        trail.addKey(0.0f);
        trail.setKeyPosition({x0, 0, 0});
        trail.addKey(end);
        trail.setKeyPosition({x1, 0, 0});
    }
    // The trail alone in a line batch.
    static void draw(LightTrail& trail, float seconds) {
        trail.beginBatch();
        trail.draw(seconds);
        // draw only adds lines to the open batch; opening and closing it is left to the caller.
        renderer().endBatch();
    }
    // Lines drawn by the last draw.
    static size_t lines() { return recordedValues("vertex3 ").size() / 2; }

    std::unique_ptr<Scene> scene;
};

TEST_F(LightTrailTest, KeysStaySortedAndTheNewestOfEqualTimesComesFirst) {
    LightTrail trail;
    for (auto [time, x] : {std::pair{2.0f, 1.0f}, {0.5f, 2.0f}, {2.0f, 3.0f}, {1.0f, 4.0f}}) {
        trail.addKey(time);
        trail.setKeyPosition({x, 0, 0});
    }
    ASSERT_EQ(trail.keys.size(), 4u);
    // Sorted by time, the keys are 0.5 (x = 2), 1 (x = 4), 2 (x = 3) and 2 (x = 1): the second key
    // at time 2 went in ahead of the first.
    const float order[] = {2, 4, 3, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(trail.keys[i].position.x, order[i]) << i;
    EXPECT_EQ(trail.duration, 2.0f);
    trail.setKeyColour({0.5f, 0.25f, 1, 1});
    // The last key added has time 1 and was sorted into index 1, so the current key is not simply
    // the end of the list.
    EXPECT_EQ(trail.keys[1].colour.g, 0.25f) << "the current key is the last one added";
}

TEST_F(LightTrailTest, TheLineGrowsToTheHeadThenKeepsTheWholePath) {
    LightTrail trail;
    addPath(trail, -40, 40, 2.0f);
    trail.build(10);
    EXPECT_TRUE(trail.keys.empty());
    // The argument is the time passed since the last draw, not a position on the path. The ten
    // segments are spread over the part grown so far, so half the path also takes ten lines.
    draw(trail, 1.0f);
    EXPECT_EQ(lines(), 10u);
    EXPECT_NEAR(trail.headPosition().x, 0.0f, 1e-4f) << "half way at half the time";
    draw(trail, 0.5f);
    EXPECT_GT(trail.headPosition().x, 0.0f);
    // lines() and batchesOf count everything since the last clear, so without this the earlier
    // draws would be added in.
    clearRecordedCalls();
    draw(trail, 5.0f);
    EXPECT_EQ(lines(), 10u);
    EXPECT_NEAR(trail.headPosition().x, 40.0f, 1e-4f);
    EXPECT_EQ(batchesOf("GL_LINES"), 1);
}

TEST_F(LightTrailTest, ZeroSegmentsDrawOneWhileGrowingAndNothingAfter) {
    LightTrail trail;
    addPath(trail, -40, 40, 2.0f);
    trail.build(0);
    draw(trail, 1.0f);
    EXPECT_EQ(lines(), 1u);
    clearRecordedCalls();
    // The two draws add up to 2.5 seconds, past the path's end at 2.
    draw(trail, 1.5f);
    EXPECT_EQ(lines(), 0u);
}

TEST_F(LightTrailTest, TheGradientRunsFromTailToHeadTimesTheKeyColours) {
    LightTrail trail;
    addPath(trail, -40, 40, 1.0f);
    // Applies to the second key only, the last one added by addPath.
    trail.setKeyColour({0.5f, 1, 1, 1});
    trail.build(4);
    // Set after build, which puts the tail's alpha back to 1, as the rebuilt path below shows.
    trail.tailColour = {0, 0, 0, 1};
    trail.headColour = {1, 1, 1, 0.5f};
    draw(trail, 2.0f);
    const auto colours = recordedValues("color ");
    // Four segments with a colour at both ends make eight. The last is (1, 1, 1, 0.5) times (0.5,
    // 1, 1, 1) = (0.5, 1, 1, 0.5).
    ASSERT_EQ(colours.size(), 8u);
    EXPECT_EQ(colours.front(), (std::vector<float>{0, 0, 0, 1})) << "tail colour x first key";
    EXPECT_EQ(colours.back(), (std::vector<float>{0.5f, 1, 1, 0.5f})) << "head colour x last key";
    EXPECT_EQ(colours[1], colours[2]) << "each segment starts where the last one ended";
}

TEST_F(LightTrailTest, ARebuiltPathHasItsOwnDurationAndStartsOver) {
    LightTrail trail;
    addPath(trail, -40, 40, 3.0f);
    trail.build(6);
    draw(trail, 4.0f);
    trail.tailColour.a = 0.2f;
    // The first build used up its keys, so these two start a new path and do not mix with the old
    // one.
    addPath(trail, 0, 20, 1.0f);
    trail.build(6);
    EXPECT_EQ(trail.duration, 1.0f) << "not the longer path before it";
    EXPECT_EQ(trail.time, 0.0f);
    EXPECT_EQ(trail.tailColour.a, 1.0f);
    draw(trail, 1.5f);
    EXPECT_NEAR(trail.headPosition().x, 20.0f, 1e-4f);
}

TEST_F(LightTrailTest, WithoutTwoKeysThereIsNoPathToDraw) {
    LightTrail trail;
    trail.addKey(1.0f);
    trail.build(5);
    // Called without the helper, because opening a batch would itself be recorded and the log
    // could not stay empty.
    trail.draw(1.0f);
    EXPECT_TRUE(recordedCalls().empty());
}

} // namespace
