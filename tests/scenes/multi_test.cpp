// Multi and its parts over the whole scene: a letter at every beat, the returns to Colonne and
// Etoile in turn with their cameras and greetings, the closing letters, address and fade; the
// parts' steps at their edges; Escape at any moment; and the frames the program captures.

#include "effects/glide.h"
#include "effects/layer2d.h"
#include "engine/scene.h"
#include "scenes/colonne/colonne.h"
#include "scenes/etoile/etoile.h"
#include "scenes/etoile/greeting_board.h"
#include "scenes/lettres/lettres.h"
#include "scenes/lettres/zoom_blur.h"
#include "scenes/multi/multi.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"
#include "timing/show_times.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kFps = 30.0;
// In seconds of show time. The first letter, index 0, is up before these beats, so the twelve of
// them lead to the indices 1 to 12.
const double kBeats[] = {140.452, 142.096, 143.812, 145.764, 147.188, 148.916,
                         152.468, 154.004, 155.652, 157.38,  159.30,  160.756};
constexpr double kFinalBeat = 162.436;
constexpr double kAddressTime = 162.98;
constexpr double kFadeTime = 164.336;

// The sub-scenes whose main loop ran in the last pass, in order.
std::vector<std::string> subScenesRun() {
    // Entries pile up in taskRuns until it is cleared, so the caller empties it before the pass it
    // wants to look at.
    std::vector<std::string> names;
    for (const TaskRun& run : taskRuns())
        if (!run.inMainList) names.push_back(run.name);
    return names;
}

// A set, so that the result can be compared directly with group().
std::set<int> visibleLogos() {
    std::set<int> shown;
    for (int i = 0; i < kLogoCount; ++i)
        if (!etoileBoard()->logos[i]->hidden()) shown.insert(i);
    return shown;
}

// Four neighbouring logos: group(8) is 8, 9, 10 and 11. Six groups, starting at multiples of four,
// cover 0 to 23.
std::set<int> group(int first) { return {first, first + 1, first + 2, first + 3}; }

TEST(Multi, ALetterAtEveryBeatThenColonneAndEtoileInTurnThenTheClosing) {
    Show show;
    // Stops short of the closing and of every beat, so the first letter and all the returns happen
    // inside the loop, where they are recorded.
    show.play(kFps, 138.9);
    std::vector<std::string> cameras;
    std::vector<std::set<int>> greetings;
    std::string last;
    size_t beat = 0;
    bool addressSeen = false;
    while (showTime() < 164.83) {
        const double t = showTime();
        taskRuns().clear();
        show.pass();
        // These passes still have to run to bring the show up to Multi, but no sub-scene is
        // expected in them yet.
        if (t < kMultiStart) {
            show.advance(1.0 / kFps);
            continue;
        }
        const std::vector<std::string> ran = subScenesRun();
        ASSERT_FALSE(ran.empty()) << t;

        // True in the first pass at or after a beat, at most about a thirtieth of a second late.
        // The beats lie more than a second apart, so one step for each pass is enough. The counter
        // is raised before the index is compared: after the first beat both are 1.
        if (beat < std::size(kBeats) && t >= kBeats[beat]) {
            EXPECT_EQ(ran.front(), "LettresMainLoop") << "beat " << beat << " at " << t;
            ++beat;
            EXPECT_EQ(lettresLetterIndex(), static_cast<int>(beat)) << t;
        }
        for (const std::string& name : ran) {
            // A return is the moment when Colonne runs right after Lettres. As last is kept from
            // one pass to the next, the later frames of the same stretch follow Colonne itself and
            // are not counted again.
            if (name == "ColonneMainLoop" && last == "LettresMainLoop") {
                cameras.push_back(colonneScene()->currentCamera->name);
                // The part stood still while the letters played. Were that time taken for its
                // first frame, the motion would jump by the whole pause.
                EXPECT_EQ(colonneState().frameSeconds, 0.0) << "the pause is not a frame, " << t;
            }
            if (name == "EtoileMainLoop" && last == "LettresMainLoop") {
                greetings.push_back(visibleLogos());
                EXPECT_EQ(etoileState().frameSeconds, 0.0) << "the pause is not a frame, " << t;
                EXPECT_FALSE(etoileFlash()->hidden()) << t;
            }
            last = name;
        }
        // From here on the letters keep the screen to themselves. The glide's speed is that of a
        // run from 1 to 0 in 1.5 seconds, and it is expected unchanged up to the end of the loop,
        // also after the 1.5 seconds are over.
        if (t >= kFinalBeat) {
            EXPECT_EQ(ran, std::vector<std::string>{"LettresMainLoop"}) << "no hand-over, " << t;
            EXPECT_FLOAT_EQ(lettresZoom().speed, -1.0f / 1.5f) << t;
        }
        Layer2D& address = *lettresAddress();
        // The width as drawn. The address's x is its middle, so with its left edge at 0 it stands
        // at half the width: 200 pixels wide, at x = 100.
        const float width = address.scaleX * address.baseWidth;
        if (t < kAddressTime) {
            EXPECT_TRUE(address.hidden()) << t;
        } else if (!addressSeen) {
            // Only the first pass after the cue is checked for the start from the left. The slide
            // itself is left unchecked until 0.6 seconds after the cue, when the address has to
            // stand exactly in its place.
            addressSeen = true;
            EXPECT_FALSE(address.hidden()) << t;
            EXPECT_LT(address.x, 0.0f) << "it comes in from the left, " << t;
        } else if (t >= kAddressTime + 0.6) {
            EXPECT_EQ(address.x, width / 2) << "its left edge on the screen's, " << t;
        }
        // One comparison covers both sides: hidden in every pass before the fade's time, shown in
        // every pass from then on.
        EXPECT_EQ(lettresFade()->hidden(), t < kFadeTime) << t;
        show.advance(1.0 / kFps);
    }
    EXPECT_EQ(beat, std::size(kBeats));
    EXPECT_GT(lettresFade()->alpha, 0.9f) << "nearly black at the end";
    // 13 letters, each followed by a return: Colonne first, then Etoile, in turn
    EXPECT_EQ(cameras, (std::vector<std::string>{"Camera02", "Camera03", "Camera01", "Camera02",
                                                 "Camera03", "Camera01", "Camera02"}));
    // Six returns to Etoile use up all the groups once, with no logo shown twice.
    EXPECT_EQ(greetings, (std::vector<std::set<int>>{group(0), group(4), group(8), group(12),
                                                     group(16), group(20)}));
}

TEST(Multi, StepsWrapAndTheFirstFrameAfterAReturnAdvancesNothing) {
    Show show;
    // Far enough for Multi to have set up its parts, but before any return, so the cameras and
    // greetings below are stepped from their starting state.
    show.play(kFps, 139.1);
    ASSERT_TRUE(multiState().setUp);

    // Any starting letter will do, as only the distance from it is compared.
    const int first = lettresLetterIndex();
    for (int step = 1; step <= kLetterCount; ++step) {
        lettresNextLetter();
        EXPECT_EQ(lettresLetterIndex(), (first + step) % kLetterCount);
    }
    EXPECT_EQ(lettresLetterIndex(), first) << "the thirteenth step wraps";

    std::vector<std::string> cameras;
    // Four steps for three cameras: the step comes before the use, so Camera02 is the first and
    // the fourth step reaches it again.
    for (int step = 0; step < 4; ++step) {
        colonneCameraStep();
        cameras.push_back(colonneScene()->currentCamera->name);
    }
    EXPECT_EQ(cameras, (std::vector<std::string>{"Camera02", "Camera03", "Camera01", "Camera02"}));

    // The first step shows group(0), so the sixth shows the last group, which begins at logo 20.
    for (int step = 0; step < 6; ++step)
        etoileGreetingStep();
    EXPECT_EQ(visibleLogos(), group(20));
    // A seventh step has no logos left to show. It must neither wrap to the first group nor skip
    // the flash, which starts again at full alpha.
    etoileGreetingStep();
    EXPECT_TRUE(visibleLogos().empty()) << "after the sixth group nothing is shown";
    EXPECT_FALSE(etoileFlash()->hidden()) << "but the flash still comes";
    EXPECT_EQ(etoileFlash()->alpha, 1.0f);

    // Etoile plays alone from here: its first frame is measured from itself
    multiState().privateTasks->pauseAll();
    multiState().privateTasks->resume("EtoileMainLoop");
    // The step marks a new return. The half second that follows counts as pause, so the first pass
    // measures 0 and only the next one its 0.25.
    etoileGreetingStep();
    show.advance(0.5);
    show.pass();
    EXPECT_EQ(etoileState().frameSeconds, 0.0);
    show.advance(0.25);
    show.pass();
    EXPECT_NEAR(etoileState().frameSeconds, 0.25, 1e-9);
}

TEST(Multi, EscapeAtAnyMomentFreesEveryPart) {
    // before Multi (only the letters are loaded), during a return to Colonne, during the
    // closing
    for (double escape : {100.0, 140.2, 163.0}) {
        {
            // The show is destroyed at the end of this inner block, so the checks below look at
            // what is left once it has gone.
            Show show;
            show.play(kFps, escape);
        }
        for (int i = 0; i < kLetterCount; ++i)
            EXPECT_EQ(lettresLetterScene(i), nullptr) << escape;
        EXPECT_EQ(lettresAllScene(), nullptr) << escape;
        EXPECT_EQ(lettresAddress(), nullptr) << escape;
        EXPECT_EQ(lettresFade(), nullptr) << escape;
        EXPECT_EQ(etoileScene(), nullptr) << escape;
        EXPECT_EQ(etoileRipple(), nullptr) << escape;
        EXPECT_EQ(etoileEcho(), nullptr) << escape;
        EXPECT_EQ(etoileBoard(), nullptr) << escape;
        EXPECT_EQ(etoileFlash(), nullptr) << escape;
        EXPECT_EQ(colonneScene(), nullptr) << escape;
        EXPECT_EQ(colonneTwist(), nullptr) << escape;
        EXPECT_EQ(colonneFlash(), nullptr) << escape;
        // Checked for escapes before the set-up too: at 100.0 these states must be just as empty
        // as after a part has been running.
        for (SceneState* part : {&multiState(), &lettresState(), &etoileState(), &colonneState()}) {
            EXPECT_FALSE(part->setUp) << escape;
            EXPECT_EQ(part->privateTasks, nullptr) << escape;
        }
    }
}

// What the viewer sees: the letters between the picture strips, Colonne's night sky, Etoile
// on black, the closing names, and black at the end.
TEST(Multi, CapturedFramesShowEachPartInTurn) {
    const CapturedShow capture("multi-capture", 5, 138.9, 165.0);
    ASSERT_TRUE(capture.ran());
    // An empty frame is reported with its time but does not end the test, so the comparisons after
    // it still run.
    auto frameAt = [&](double seconds) {
        CapturedFrame frame = capture.frame(seconds);
        EXPECT_FALSE(frame.rgb.empty()) << seconds;
        return frame;
    };
    constexpr double kEdge = 0.05; // the strips' band at the screen's left edge

    const CapturedFrame letter = frameAt(139.4); // "Z" landing
    EXPECT_GT(letter.mean(0, kEdge), 60.0) << "picture strips";
    // The middle is measured against a patch near the edge of the same frame, so the letter has to
    // stand out from its surroundings and not just be bright.
    EXPECT_GT(letter.mean(0.35, 0.65, 0.3, 0.7), letter.mean(0.12, 0.3, 0.05, 0.2) + 15.0)
        << "the letter in the middle";

    const CapturedFrame column = frameAt(140.2);
    EXPECT_LT(column.mean(0, kEdge), 50.0) << "no strips";
    // The last argument picks the colour channel: the whole frame's blue, 2, against its red, 0.
    EXPECT_GT(column.mean(0, 1, 0, 1, 2), column.mean(0, 1, 0, 1, 0) + 10.0) << "night blue";
    EXPECT_GT(column.mean(0.4, 0.6), column.mean(0, 0.2) + 20.0) << "the column in the middle";

    const CapturedFrame star = frameAt(145.2);
    EXPECT_LT(star.mean(0, kEdge), 20.0) << "black around";
    EXPECT_GT(star.mean(0.4, 0.6, 0.35, 0.65), 60.0) << "the star in the middle";

    const CapturedFrame closing = frameAt(163.8);
    EXPECT_GT(closing.mean(0, kEdge), 60.0) << "picture strips";
    EXPECT_GT(closing.mean(0.2, 0.8, 0.2, 0.8), 40.0) << "the names and the address";
    // Two frames 0.2 seconds apart must differ, which a frozen picture would not survive.
    EXPECT_NE(closing.rgb, frameAt(163.6).rgb) << "it moves";

    // the film grain stays on top of the black
    const CapturedFrame end = frameAt(164.8);
    // Measured against the closing frame and not a fixed level: if the strips had a mean of 100
    // there, at most 15 may be left here. The whole frame is allowed up to 35 percent.
    EXPECT_LT(end.mean(0, kEdge), closing.mean(0, kEdge) * 0.15) << "faded to black";
    EXPECT_LT(end.mean(), closing.mean() * 0.35) << "faded to black";
}

} // namespace
