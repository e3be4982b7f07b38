/*
 * Checks the arithmetic behind the seek keys, the loop and the bar and beat lookup by calling the
 * functions directly with times in seconds. The tables state most targets through the named scene
 * times and a tempo section's origin and beat, so a retimed scene moves its expectation too. The
 * loop test instead leads one object through its states, each check resting on the fields set
 * before it.
 */
#include "app/tool_control.h"
#include "timing/show_times.h"
#include "timing/tempo.h"

#include <gtest/gtest.h>

namespace {

using platform::Key;

constexpr double kFrame = 0.1;

TEST(ToolControl, SeekKeysStayWithinTheShow) {
    struct Case {
        Key key;
        double now;
        // Seconds of show time, or -1 for a key that does not seek; real targets stop at 0, so the
        // two cannot be confused.
        double target;
    };
    // Both ends are held: PageUp at 4.0 would reach -6.0 and gives 0, while a jump past the end
    // gives the start of the last frame, kShowSeconds - kFrame, not the end itself.
    const Case cases[] = {
        {Key::Right, 12.5, 13.5},
        {Key::Left, 12.5, 11.5},
        {Key::Left, 0.5, 0.0},
        {Key::PageDown, 100.0, 110.0},
        {Key::PageUp, 100.0, 90.0},
        {Key::PageUp, 4.0, 0.0},
        {Key::PageDown, 190.0, kShowSeconds - kFrame},
        {Key::Right, kShowSeconds - kFrame, kShowSeconds - kFrame},
        {Key::Home, 150.0, 0.0},
        // the scenes that own the frame in turn; Multi's parts have no key
        {Key::Digit1, 50.0, 0.0},
        {Key::Digit2, 0.0, kNeuronesStart},
        {Key::Digit3, 0.0, kNeuronesEnd},
        {Key::Digit4, 0.0, kPlansEnd},
        {Key::Digit5, 0.0, kOeilEnd},
        {Key::Digit6, 0.0, kCilsEnd},
        {Key::Digit7, 0.0, kCoupleStart},
        {Key::Digit8, 0.0, kMultiStart},
        {Key::Digit9, 0.0, kSmileStart},
        {Key::Digit0, 0.0, kSmileEnd},
        {Key::P, 10.0, -1.0},
        {Key::L, 10.0, -1.0},
        {Key::Escape, 10.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_DOUBLE_EQ(seekTarget(c.key, c.now, kFrame), c.target);
    }
}

TEST(ToolControl, ALoopWrapsOnlyWhenOnAndWhole) {
    ToolLoop loop;
    loop.on = true;
    EXPECT_FALSE(loop.wrapsAt(50.0)) << "no start, no end";
    loop.start = 20.0;
    EXPECT_FALSE(loop.wrapsAt(50.0)) << "no end";
    // 50.0 lies past this end too, so checking the end alone would wrap, and jump forwards to 20.
    loop.end = 10.0;
    EXPECT_FALSE(loop.wrapsAt(50.0)) << "an end before the start";
    loop.end = 30.0;
    EXPECT_FALSE(loop.wrapsAt(29.9));
    EXPECT_TRUE(loop.wrapsAt(30.0));
    loop.on = false;
    EXPECT_FALSE(loop.wrapsAt(30.0));
}

TEST(Tempo, BarAndBeatFollowEachSectionsGrid) {
    const TempoSection& plans = tempoSection(Tempo::Plans);
    const TempoSection& drive = tempoSection(Tempo::CoupleDrive);
    struct Case {
        double seconds;
        bool known;
        int bar, beat;
    };
    // Half beats keep the times clear of rounding at a beat's edge. Bars and beats count from 1,
    // four beats to a bar: 5.5 beats in, five have passed, one bar and one beat, hence bar 2, beat
    // 2.
    const Case cases[] = {
        {5.0, false, 0, 0},                             // the opening swell
        {kNeuronesStart, false, 0, 0},                  // before Neurones' first beat
        {plans.origin + plans.beat * 0.5, true, 1, 1},  // within the first beat
        {plans.origin + plans.beat * 5.5, true, 2, 2},  // bar 2, beat 2
        {kOeilSetUp + 1.0, false, 0, 0},                // Oeil has no steady beat
        {drive.origin + drive.beat * 11.5, true, 3, 4}, // the drive's own grid
        {kShowSeconds - 0.01, true, 14, 4},             // Final at 120 bpm from its start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        BarBeat where{};
        ASSERT_EQ(soundtrackBarBeat(c.seconds, where), c.known);
        if (!c.known) continue;
        EXPECT_EQ(where.bar, c.bar);
        EXPECT_EQ(where.beat, c.beat);
    }
}

} // namespace
