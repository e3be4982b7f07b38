// Nebuleuse: its particles against values computed by hand from the generator's first
// numbers, its words at their cues, and the frames the program captures of the whole scene.

#include "effects/layer2d.h"
#include "engine/random.h"
#include "scenes/nebuleuse/nebula_particles.h"
#include "scenes/nebuleuse/nebula_words.h"
#include "scenes/nebuleuse/nebuleuse.h"
#include "tests/scenes/show_fixture.h"
#include "tests/show_numbers.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// What one particle should come out as, kept in doubles so that rounding in the expected values
// stays far below the tolerances of the comparison.
struct ExpectedParticle {
    double keys[kNebulaKeyCount][3];
    int firstFrame, lastFrame;
    double size, red, green, blue;
};

// The particle recipe in double precision, straight from its description.
ExpectedParticle expectedParticle(ShowNumbers& u) {
    // Every call of next() takes one number, so the order and count of the calls are part of the
    // recipe. One call more or less here would shift all the values after it, in the later
    // particles too.
    const double pi = 3.14159265358979;
    ExpectedParticle e{};
    double radius = u.next() * 2400 + 900;
    double theta = u.next() * 2 * pi;
    radius = std::sin(2 * pi * theta) * 960 + radius * 0.6;
    // k is 1 at the centre and 0 at a radius of 2400. The radius can reach 2940, where k is about
    // -0.23.
    const double k = 1 - radius / 2400;
    // An angle in degrees turned into radians: 40 for each key at the centre, 25 at half way and
    // 10 at 2400, so the inner particles go round faster.
    const double step = (30 * k + 10) * 0.017453292;
    // The limit of 900 keeps the cosine within half a turn. The bulge is 350 high at radius 0, 175
    // at 450 and gone from 900 on, where without the limit it would rise again.
    const double m = std::min(radius, 900.0);
    double h = u.next() * k * 50 + (std::cos(pi * m / 900) + 1) * 0.5 * 350;
    if (u.next() > 0.5) h = -h;
    const double dh = h * 0.05;
    for (int i = 0; i < kNebulaKeyCount; ++i) {
        // Seconds times 30. Key 0 falls between -1 and 1 second, key 5 between 24 and 26, key 6
        // between 28 and 29 and key 10 between 32 and 33. These windows do not overlap, so the
        // keys stay in order whatever numbers are drawn.
        const int frame =
            static_cast<int>((i <= 5 ? 2 * u.next() + 5 * i - 1 : u.next() + 22 + i) * 30);
        if (i == 0) e.firstFrame = frame;
        if (i == kNebulaKeyCount - 1) e.lastFrame = frame;
        const double r = u.next() * 120 + radius - 60;
        // With dh taken off, the height varies evenly about h: for h = 100 it lies between 95 and
        // 105.
        const double y = (u.next() * 0.1 + 1) * h - dh;
        e.keys[i][0] = std::cos(-theta) * r + 800;
        e.keys[i][1] = y + 3895;
        e.keys[i][2] = std::sin(-theta) * r - 2033;
        // Up to key 6 the angle wavers by 0.07 either way and uses up a number. After that no
        // number is taken, the turn slows to 0.6 of its step and the radius shrinks by a tenth,
        // down to about 73 percent at the last key.
        if (i <= 6) {
            theta += u.next() * 0.14 + step - 0.07;
        } else {
            theta += step * 0.6;
            radius *= 0.9;
        }
    }
    e.size = u.next() * 25 + 10;
    // j grows with the radius, and blue gives it more weight than red and green. At k = 0.5 they
    // are 0.7 * b and 0.75 * b, while at k = 1 the particle is white.
    const double j = 1 - k;
    const double b = u.next() * j + k;
    e.red = e.green = (j * 0.4 + k) * b;
    e.blue = (j * 0.5 + k) * b;
    return e;
}

TEST(Nebuleuse, FirstParticlesFollowTheGeneratorInOrder) {
    seedShowRand(1);
    ShowNumbers u;
    // The second and third particles match only if the one before took exactly as many numbers as
    // the recipe did.
    for (int n = 0; n < 3; ++n) {
        const NebulaParticle p = makeNebulaParticle();
        const ExpectedParticle e = expectedParticle(u);
        EXPECT_EQ(p.track->firstFrame(), e.firstFrame) << n;
        EXPECT_EQ(p.track->lastFrame(), e.lastFrame) << n;
        const Vec3 first = p.track->evaluateVec3(); // a new track stands on its first key
        EXPECT_NEAR(first.x, e.keys[0][0], 0.05) << n;
        EXPECT_NEAR(first.y, e.keys[0][1], 0.05) << n;
        EXPECT_NEAR(first.z, e.keys[0][2], 0.05) << n;
        // 100 frames beyond the last key, so the track has to hold its end and neither loop nor
        // run on.
        p.track->advance(static_cast<float>(e.lastFrame - e.firstFrame + 100));
        const Vec3 last = p.track->evaluateVec3(); // ... and holds its last one
        EXPECT_NEAR(last.x, e.keys[10][0], 0.05) << n;
        EXPECT_NEAR(last.y, e.keys[10][1], 0.05) << n;
        EXPECT_NEAR(last.z, e.keys[10][2], 0.05) << n;
        EXPECT_NEAR(p.size, e.size, 1e-4) << n;
        EXPECT_NEAR(p.red, e.red, 1e-5) << n;
        EXPECT_EQ(p.red, p.green) << n;
        EXPECT_NEAR(p.blue, e.blue, 1e-5) << n;
        EXPECT_EQ(p.alpha, 0.6f);
    }
}

TEST(Nebuleuse, EachWordAppearsAtItsCue) {
    const double cueTimes[kNebulaWordCount] = {7.9,   9.26, 9.7,  13.558, 15.0, 16.0, 16.446,
                                               17.7,  19.2, 19.7, 20.3,   21.6, 22.0, 25.0,
                                               25.25, 26.0, 27.0, 27.26,  27.8};
    Show show;
    std::vector<bool> seen(kNebulaWordCount, false);
    while (showTime() < 28.5) {
        const double t = showTime();
        show.pass();
        // Fetched after the pass and again in each round, since the words belong to the scene and
        // not to this test.
        NebulaWords& words = *nebuleuseWords();
        for (int i = 0; i < kNebulaWordCount; ++i) {
            const Layer2D& word = *words.fragments[i];
            if (t < cueTimes[i]) {
                // In the first pass at or after its cue a word has only just begun to fade in,
                // hence the low alpha. Later passes do not look at it again.
                EXPECT_TRUE(word.hidden()) << "word " << i + 1 << " at " << t;
            } else if (!seen[i]) {
                seen[i] = true;
                EXPECT_FALSE(word.hidden()) << "word " << i + 1 << " at " << t;
                EXPECT_TRUE(word.fading()) << "word " << i + 1;
                EXPECT_LT(word.alpha, 0.1f) << "word " << i + 1;
            }
        }
        show.advance(1.0 / 30.0);
    }
    for (int i = 0; i < kNebulaWordCount; ++i)
        EXPECT_TRUE(seen[i]) << "word " << i + 1;
    // the first word has faded in and out and is gone
    EXPECT_TRUE(nebuleuseWords()->fragments[0]->hidden());
}

TEST(Nebuleuse, ReleaseFreesEverythingAndHandsOverToNeurones) {
    Show show;
    // Plays past the end of the scene, so the release has already run inside the show when the
    // getters are read.
    show.play(30.0, 30.7);
    EXPECT_EQ(nebuleuseScene(), nullptr);
    EXPECT_EQ(nebuleuseParticles(), nullptr);
    EXPECT_EQ(nebuleuseWords(), nullptr);
    EXPECT_EQ(nebuleuseFlash(), nullptr);
    EXPECT_GE(firstRun("NebRelease"), kNebuleuseEnd);
    EXPECT_EQ(show.mainTasks.head()->name, "NeuroMainLoop");
}

TEST(Nebuleuse, CapturedFramesOpenOutOfBlackAndEvolve) {
    const CapturedShow capture("nebuleuse-capture", 2, 0.0, 30.5);
    ASSERT_TRUE(capture.ran());
    std::vector<uint8_t> previous, current;
    EXPECT_LT(capture.meanBrightness(0.0, previous), 1.0) << "the show opens in black";
    double white = 0;
    for (double t : {4.0, 10.0, 18.0, 24.0, 28.5, 30.0}) {
        const double mean = capture.meanBrightness(t, current);
        EXPECT_GT(mean, 2.0) << t;
        EXPECT_NE(current, previous) << t;
        // The newest frame becomes the one to compare with, and the old buffer is used again for
        // the next. The first comparison is with the black opening.
        previous.swap(current);
        // Overwritten in each round, so after the loop it holds the mean of the frame at 30.0.
        white = mean;
    }
    EXPECT_GT(white, 60.0) << "the screen turns white at the end";
}

} // namespace
