// Couple: every cut at its time with the camera it selects and whether it restarts, the flash
// or dip that marks it, the weather and texts moving only in their view, the "Again" title,
// the release, and the frames the program captures of the scene.

#include "effects/layer2d.h"
#include "effects/petal_storm.h"
#include "effects/rain_curtain.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "scenes/couple/couple.h"
#include "scenes/couple/couple_texts.h"
#include "tests/scenes/show_fixture.h"
#include "timing/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One frame lasts 10 ms, and the timing tolerance in the cut test is built on this step: a cut can
// be seen up to one frame after its time, plus half a millisecond for rounding.
constexpr double kFps = 100.0;
constexpr double kBeforeCouple = 111.0;

// The cuts as the cue list and the camera rules give them, in order.
struct Cut {
    double time;
    bool toMain;
    int camera;
    bool restart;
    bool flash; // else a dip
};
// The order matters, because the test walks the table with one index. The dip at 137.316 and the
// flash at 137.319 are 3 ms apart, less than a frame, so one pass can make both. They go to
// different views, so the current camera of each can still be checked after that pass.
const Cut kCuts[] = {
    {118.30, false, 1, true, true},    {124.924, true, 2, true, true},
    {128.44, false, 2, true, true},    {132.243, true, 3, true, true},
    {132.666, false, 3, true, true},   {133.089, true, 4, true, true},
    {133.512, false, 4, true, true},   {133.935, true, 5, true, true},
    {134.358, false, 5, true, true},   {134.781, true, 6, true, true},
    {135.204, false, 5, false, true},  {135.627, true, 4, false, true},
    {136.05, false, 3, false, true},   {136.473, true, 5, false, true},
    {136.896, false, 4, false, true},  {137.316, false, 5, false, false},
    {137.319, true, 6, false, true},   {137.466, true, 3, false, false},
    {137.616, false, 3, false, false}, {137.766, true, 4, false, false},
    {137.916, false, 4, false, false}, {138.066, true, 5, false, false},
    {138.216, false, 5, false, false}, {138.366, true, 6, false, false},
    {138.516, false, 3, false, false}, {138.666, true, 3, false, false},
    {138.816, false, 4, false, false}, {138.966, true, 4, false, false},
};

std::string cameraName(int digit) { return "Camera0" + std::to_string(digit); }

// A fresh copy of a view's scene file: where its cameras stand after a restart.
std::unique_ptr<Scene> freshView(const char* path) {
    // A new Scene becomes the current one, so the running show's scene is remembered here and put
    // back after the load; otherwise the next pass would work on the copy.
    Scene* previous = currentScene;
    auto scene = std::make_unique<Scene>();
    EXPECT_EQ(scene->loadScene(path), 1) << path;
    setCurrentScene(previous);
    return scene;
}

// Plays the show at 100 frames per second from just before Couple to just before its end,
// checking each pass's cuts as they come.
TEST(Couple, CutsSelectTheirCamerasWithAFlashOrADip) {
    Show show;
    show.play(30.0, kBeforeCouple, {{1.0, kBeforeCouple}});
    // Loaded after the Show, which brings the engine and the archive, and therefore also destroyed
    // before it.
    const auto freshMain = freshView("Datas\\meshes\\Couple\\Couple03.u3d");
    const auto freshFront = freshView("Datas\\meshes\\Couple\\Cpl_fnt.u3d");

    size_t next = 0;
    // Starting at -1 means that a scene counter still reading -1 adds no cut, while one reading 0
    // counts as a first cut already made.
    int mainCuts = -1, frontCuts = -1;
    bool petalsBorn = false;
    while (showTime() < 138.975) {
        // Taken before the pass and the clock's advance, so it is the time at which the pass made
        // its cuts. With frames on whole hundredths, the cut at 124.924 is seen at 124.93, 6 ms
        // late.
        const double t = showTime();
        show.pass();
        show.advance(1.0 / kFps);
        const CoupleObjects& c = coupleObjects();
        if (!c.texts) continue;
        const int cuts = (c.mainCuts - mainCuts) + (c.frontCuts - frontCuts);
        mainCuts = c.mainCuts;
        frontCuts = c.frontCuts;
        // The first pass that leaves the main view is the first to show the petals; the flag
        // limits the check to that single pass.
        if (!petalsBorn && !c.mainView) {
            petalsBorn = true;
            for (const Petal& p : c.petals->petals)
                ASSERT_GT(p.fadeOutLeft, 0.0f) << "every petal is born on the first front frame";
        }
        // The counters tell how many cuts this pass made, and each takes the next row of the
        // table. Camera and mark are checked for every one, but the view and the camera's position
        // only for the last, since that one decides what was drawn.
        for (int k = 0; k < cuts; ++k, ++next) {
            ASSERT_LT(next, std::size(kCuts)) << t;
            const Cut& cut = kCuts[next];
            const std::string when = std::to_string(cut.time);
            EXPECT_GE(t, cut.time - 0.0005) << when;
            EXPECT_LT(t, cut.time + 0.0105) << when;
            Scene& view = cut.toMain ? *c.mainScene : *c.frontScene;
            ASSERT_NE(view.currentCamera, nullptr) << when;
            EXPECT_EQ(view.currentCamera->name, cameraName(cut.camera)) << when;
            Layer2D& mark = cut.flash ? *c.flash : *c.black;
            EXPECT_FALSE(mark.hidden()) << when;
            EXPECT_TRUE(mark.fading()) << when;
            if (k + 1 < cuts) continue;
            // the last cut of the pass chose the view, which was drawn once since
            EXPECT_EQ(c.mainView, cut.toMain) << when;
            EXPECT_EQ(c.view, &view) << when;
            Camera& fresh =
                *(cut.toMain ? *freshMain : *freshFront).findCamera(view.currentCamera->name);
            // The same fresh camera serves several cuts, so it is reset before each use. It then
            // takes the one step that the real camera has taken since its restart: a frame of 0.01
            // s times 30 gives 0.3.
            fresh.reset();
            fresh.update(static_cast<float>(coupleState().frameSeconds) * 30.0f);
            const float apart = length(view.currentCamera->eye - fresh.eye);
            if (cut.restart) {
                EXPECT_LT(apart, 1e-3f) << when << " restarts its camera";
            } else {
                // A camera that goes on has already travelled along its path, so it must stand
                // clearly away from the fresh one, which has made only its first step.
                EXPECT_GT(apart, 0.5f) << when << " goes on where its camera was";
            }
        }
    }
    // Too many cuts stop at the assertion inside the loop; too few are caught here.
    EXPECT_EQ(next, std::size(kCuts));
    EXPECT_TRUE(petalsBorn);
}

TEST(Couple, TextsAndWeatherMoveOnlyInTheirViewAndAgainComesAndGoes) {
    Show show;
    show.play(30.0, kBeforeCouple, {{1.0, kBeforeCouple}});
    float againPeak = 0;
    while (showTime() < 138.9) {
        const double t = showTime();
        // This is a reference to the scene's objects, so the positions are copied out as plain
        // numbers before the pass can move them.
        const CoupleObjects& before = coupleObjects();
        const bool wasMain = before.texts && before.mainView;
        const float subX = before.texts ? before.texts->sub->x : 0;
        const float reviveY = before.texts ? before.texts->revive->y : 0;
        const float rainY = before.rain ? before.rain->drops[0].head.y : 0;
        show.pass();
        show.advance(1.0 / 30.0);
        const CoupleObjects& c = coupleObjects();
        // Passes before the set-up have nothing to compare, and a pass that changes the view
        // belongs wholly to neither side.
        if (!c.texts || !before.texts || wasMain != c.mainView) continue;
        const std::string when = std::to_string(t);
        // The comparisons are exact on purpose: a single update, however small, must show in the
        // active view, and none may reach the other one.
        if (c.mainView) {
            EXPECT_NE(c.texts->sub->x, subX) << when;
            EXPECT_EQ(c.texts->revive->y, reviveY) << when;
            EXPECT_NE(c.rain->drops[0].head.y, rainY) << when;
        } else {
            EXPECT_EQ(c.texts->sub->x, subX) << when;
            EXPECT_NE(c.texts->revive->y, reviveY) << when;
            EXPECT_EQ(c.rain->drops[0].head.y, rainY) << when;
        }
        const Layer2D& again = *c.texts->again;
        // The title comes with the cut at 124.924. The short gaps around its start and end are
        // left unchecked, because a frame at 30 per second can fall on either side of them.
        if (t < 124.92 || t > 131.6) {
            EXPECT_TRUE(again.hidden()) << when;
        } else if (t > 124.95 && t < 131.4) {
            EXPECT_FALSE(again.hidden()) << when;
            againPeak = std::max(againPeak, again.alpha);
        }
    }
    EXPECT_GT(againPeak, 0.99f);
}

TEST(Couple, AgainStaysUpWhenItsFadeInEndsBeforeItsTimer) {
    Show show; // the engine and the archive
    CoupleTexts texts;
    texts.startAgain();
    // With the timer still running after the fade-in, a title hidden by the mere end of a fade
    // would vanish at full opacity, and last would be near 1. The loop keeps the opacity from
    // before each draw, so last is what was visible just before hiding.
    texts.againTimer += 0.35f; // the fade-in ends three frames before the timer
    float last = 0;
    for (int frame = 0; frame < 100 && !texts.again->hidden(); ++frame) {
        last = texts.again->alpha;
        texts.drawAgain(0.1f);
    }
    EXPECT_TRUE(texts.again->hidden());
    EXPECT_TRUE(texts.againFadingOut);
    EXPECT_LT(last, 0.05f) << "hidden only once faded out";
}

TEST(Couple, ReleaseAtItsEndOrOnEscapeFreesEverything) {
    // The first time stops the show in the middle of the scene, the second after its own end, when
    // the next scene's task already leads the list.
    for (double until : {120.0, 139.1}) {
        {
            Show show;
            show.play(30.0, until, {{1.0, kBeforeCouple}});
            if (until > 139) {
                EXPECT_EQ(show.mainTasks.head()->name, "MultiMainLoop");
            }
        } // the end-of-show releases run here
        const CoupleObjects& c = coupleObjects();
        for (const void* object :
             {static_cast<const void*>(c.mainScene), static_cast<const void*>(c.frontScene),
              static_cast<const void*>(c.view), static_cast<const void*>(c.petals),
              static_cast<const void*>(c.drizzle), static_cast<const void*>(c.wind),
              static_cast<const void*>(c.rain), static_cast<const void*>(c.texts),
              static_cast<const void*>(c.flash), static_cast<const void*>(c.black)})
            EXPECT_EQ(object, nullptr) << until;
        EXPECT_FALSE(coupleState().setUp) << until;
        EXPECT_EQ(coupleState().privateTasks, nullptr) << until;
    }
}

TEST(Couple, CapturedFramesFlashCutAndChange) {
    const CapturedShow capture("couple-capture", 2, 111.5, 139.0);
    ASSERT_TRUE(capture.ran());
    std::vector<uint8_t> previous, current;
    // This call also fills previous, so the frame at 113.0 is compared with the flash. After that,
    // each frame is compared with the one before it in the list.
    EXPECT_GT(capture.meanBrightness(112.0, previous), 100.0) << "the scene opens in a flash";
    for (double t : {113.0, 116.0, 120.0, 123.0, 126.0, 130.0, 134.0, 136.5}) {
        EXPECT_GT(capture.meanBrightness(t, current), 5.0) << t;
        EXPECT_NE(current, previous) << t;
        previous.swap(current);
    }
}

} // namespace
