// The film noise and the picture strips: their draws from the show's generator, what they hand
// to the renderer, the strips' level and their wrap-around at the screen's ends.

#include "effects/film_noise.h"
#include "effects/picture_strips.h"
#include "tests/effects/effect_fixture.h"

#include <algorithm>
#include <cmath>

namespace {

// The shared parts exist for one test, as runShow makes them for the show.
struct SharedOverlays {
    // Must be declared before the effects in a test: locals are destroyed in reverse order, so the
    // shared parts then outlive the effects and still go before TearDown stops the engine.
    SharedOverlays() {
        createFilmNoiseOverlay();
        createPictureOverlay();
    }
    ~SharedOverlays() {
        releasePictureOverlay();
        releaseFilmNoiseOverlay();
    }
};

// The tolerance is a fraction of the screen: 1e-4 is about 0.06 of a pixel across.
void expectCorner(const DrawnCorner& corner, float x, float y, const char* what) {
    EXPECT_NEAR(corner.x, x, 1e-4f) << what;
    EXPECT_NEAR(corner.y, y, 1e-4f) << what;
}

TEST_F(EffectTest, FilmNoiseFlickersAndJumpsWithTheGeneratorsNumbers) {
    SharedOverlays overlays;
    FilmNoise noise;
    // Has to give the same sequence that the effect takes from the show's generator, so the test
    // must read as many numbers as the effect, in the same order. One number too many or too few
    // would upset all later frames.
    ShowNumbers numbers;
    std::vector<float> alphas;
    for (int frame = 1; frame <= 4; ++frame) {
        clearRecordedCalls();
        noise.draw(0.25f);
        numbers.next(); // drawn and thrown away
        // Variables in one declaration are set from left to right, so phase is read before u.
        const float phase = float(numbers.next()), u = float(numbers.next());
        const float v = float(numbers.next());
        // The effect adds up the seconds passed to draw, so the time after frame 3 is 0.75.
        const float time = 0.25f * frame;
        // The sine's size is squeezed into 0.5 to 1: a sine of 0 gives alpha 0.5, a sine of 1 or
        // -1 gives 1.
        const float alpha = std::fabs(std::sin(time * 3.0f + phase)) * 0.5f + 0.5f;
        const auto colours = recordedValues("color ");
        ASSERT_EQ(colours.size(), 6u) << frame;
        EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), [&](const std::vector<float>& c) {
            return c == colours[0];
        })) << "one colour for the whole quad";
        EXPECT_NEAR(colours[0][3], alpha, 1e-5f) << frame;
        alphas.push_back(colours[0][3]);
        // corner 0 carries the offset: the grain jumps to a new place every frame
        const auto uv = recordedValues("texCoord ");
        ASSERT_EQ(uv.size(), 6u);
        // The random part moves u by up to 0.4 while the cosine sways it by up to 0.6 either way.
        // In frame 1, cos(1.375) is about 0.195 and adds about 0.117.
        EXPECT_NEAR(uv[0][0], u * 0.4f + std::cos(time * 5.5f) * 0.6f, 1e-5f) << frame;
        EXPECT_NEAR(uv[0][1], v, 1e-5f) << frame;
        const std::vector<DrawnCorner> corners = drawnCorners();
        expectCorner(corners[0], 0, 0, "the whole viewport");
        expectCorner(corners[2], 1, 1, "the whole viewport");
        EXPECT_EQ(batchesOf("GL_TRIANGLES"), 1);
    }
    for (float a : alphas) {
        EXPECT_GE(a, 0.5f);
        EXPECT_LE(a, 1.0f);
    }
    EXPECT_NE(alphas[0], alphas[1]) << "it flickers at a steady intensity";

    // Intensity scales the alpha, whose largest value of 1 becomes 0.5.
    noise.intensity = 0.5f;
    clearRecordedCalls();
    noise.draw(0.0f);
    EXPECT_LE(recordedValues("color ")[0][3], 0.5f);
}

TEST_F(EffectTest, PictureStripsTakeFourNumbersEachAndAlternateSides) {
    SharedOverlays overlays;
    const PictureStrips strips(3);
    ShowNumbers numbers;
    for (int i = 0; i < 3; ++i) {
        // The numbers are drawn in the order size, speed, position, alpha, which is not the order
        // of the fields. A number of 0 would give size 0.3 and speed -2, a number of 1 size 1 and
        // speed 2.
        const float a = float(numbers.next()), b = float(numbers.next());
        const float c = float(numbers.next()), d = float(numbers.next());
        const PictureStrip& s = strips.strips[i];
        EXPECT_FLOAT_EQ(s.position, c) << i;
        EXPECT_FLOAT_EQ(s.speed, b * 4 - 2) << i;
        EXPECT_FLOAT_EQ(s.size, a * 0.7f + 0.3f) << i;
        EXPECT_FLOAT_EQ(s.alpha, d * 0.7f + 0.3f) << i;
        // Odd strips are on the left: with three strips, only strip 1.
        EXPECT_EQ(s.leftSide, i & 1) << i;
    }
    EXPECT_EQ(strips.level.value, 1.0f);
}

TEST_F(EffectTest, PictureStripsFollowTheirLevelAndDrawNothingBelowOnePercent) {
    SharedOverlays overlays;
    PictureStrips strips(4);
    // Fades from 1 to 0 in 1.5 seconds. After 0.5 seconds a third is gone, which leaves 2/3.
    strips.fadeLevel(1.0f, 0.0f, 1.5f);
    strips.draw(0.5f);
    EXPECT_NEAR(strips.level.value, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(batchesOf("GL_TRIANGLES"), 1);
    const auto colours = recordedValues("color ");
    ASSERT_EQ(colours.size(), 4u * 6u) << "four strips of two triangles";
    // Integer division finds the strip's first corner: corner 8 is compared with corner 8 / 6 * 6
    // = 6.
    for (size_t corner = 0; corner < colours.size(); ++corner)
        EXPECT_EQ(colours[corner], colours[corner / 6 * 6]) << "one colour per strip";
    strips.draw(1.5f);
    EXPECT_EQ(strips.level.value, 0.0f) << "the fade stops on its target";
    clearRecordedCalls();
    // Just under the 0.01 limit, so even a level that is not quite 0 skips drawing.
    strips.level.value = 0.0099f;
    strips.draw(0.0f);
    EXPECT_TRUE(recordedCalls().empty()) << "no drawing at all";
    // The level starts at 0, below the drawing limit, yet draw must still advance it or a fade-in
    // could never begin. Three seconds overshoot the one-second fade, and the level stops at 0.5.
    strips.fadeLevel(0.0f, 0.5f, 1.0f);
    strips.draw(3.0f);
    EXPECT_EQ(strips.level.value, 0.5f);
}

TEST_F(EffectTest, PictureStripsWrapAtTheScreensEndsAndMirrorOnTheRight) {
    SharedOverlays overlays;
    // the stand-in strip picture is 64 x 32: half a strip of size 1 is 0.05 wide, 1/30 high
    constexpr float hw = 0.05f, hh = 1.0f / 30.0f;
    struct Case {
        const char* what;
        float position, speed, seconds, after;
    };
    // A strip wraps once its centre is more than hw beyond the screen, and lands exactly on the
    // opposite margin: -0.04 - 0.02 = -0.06 passes -0.05 and becomes 1.05. The last case ends at
    // 1.0495, beyond 1 + hh = 1.033 but inside 1 + hw = 1.05, so it must not wrap.
    const Case cases[] = {
        {"moving up, it leaves through the top and comes back from the bottom", -hw + 0.01f, -1,
         0.02f, 1 + hw},
        {"moving down, it leaves through the bottom and comes back from the top", 1 + hw - 0.01f, 1,
         0.02f, -hw},
        {"inside the screen it just moves", 0.5f, 0.5f, 0.2f, 0.6f},
        {"the margin is the half width, not the half height", 1 + hw - 0.001f, 0.001f, 0.5f,
         1 + hw - 0.0005f},
    };
    for (const Case& c : cases) {
        PictureStrips strips(1);
        // Replaces the randomly drawn strip; the fields are position, speed, size, alpha and
        // leftSide.
        strips.strips[0] = {c.position, c.speed, 1.0f, 1.0f, 1};
        strips.draw(c.seconds);
        EXPECT_NEAR(strips.strips[0].position, c.after, 1e-6f) << c.what;
    }
    for (int left : {1, 0}) {
        PictureStrips strips(1);
        strips.strips[0] = {0.5f, 0.0f, 1.0f, 0.5f, left};
        // Value and target are set alike so that no fade moves the level during the draw.
        strips.level.value = strips.level.target = 0.8f;
        clearRecordedCalls();
        strips.draw(0.0f);
        const std::vector<DrawnCorner> corners = drawnCorners();
        ASSERT_EQ(corners.size(), 6u);
        // The strip hangs from its side of the screen: it spans 0 to 0.1 on the left and 1 to 0.9
        // on the right.
        const float edge = left ? 0.0f : 1.0f, inner = left ? 2 * hw : 1 - 2 * hw;
        const char* side = left ? "left" : "right, mirrored";
        expectCorner(corners[0], edge, 0.5f - hh, side);
        expectCorner(corners[1], inner, 0.5f - hh, side);
        expectCorner(corners[2], inner, 0.5f + hh, side);
        expectCorner(corners[5], edge, 0.5f + hh, side);
        // Corner 0 is at the outer edge on both sides and keeps texture coordinate (0, 0), which
        // is what mirrors the picture on the right.
        EXPECT_EQ(recordedValues("texCoord ")[0], (std::vector<float>{0, 0})) << side;
        EXPECT_NEAR(recordedValues("color ")[0][3], 0.4f, 1e-6f) << "level x alpha";
    }
}

} // namespace
