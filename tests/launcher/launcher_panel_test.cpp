/*
 * Drives the launcher panel with pointer moves and presses and checks what it shows, what it asks
 * of its caller and which demo settings result. A one-row action map stands in for the real shape,
 * so a test reaches a button by naming its action and letting a helper find the column. The tables
 * pair a set of choices and an action with the expected lit buttons and slot images. Hovering
 * changes only what is shown, while a press may also change the choices or return a request.
 */
#include "app/launcher_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Action = LauncherAction;

// One row of action-map values: outside the shape, the body, every button, and a value no
// button has (body too).
const std::vector<uint8_t> kMap = {0, 1, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 7};
// The map is one row high, so 0 is its only valid y.
const int kWidth = static_cast<int>(kMap.size());

// Turns an action into an x for the map above. Button codes start at 128 in column 2, so Quit with
// code 135 is in column 135 - 128 + 2 = 9. An action without a button gives -1, which lies outside
// the map.
int columnOf(Action action) {
    if (action == Action::Nothing) return 0;
    if (action == Action::Body) return 1;
    for (const LauncherButton& button : kLauncherButtons)
        if (button.action == action) return button.hitCode - 128 + 2;
    return -1;
}

// What the panel displays at one moment. The lit buttons are a set, so the tables may list them in
// any order; the three numbers are the slots' image numbers, or None for an empty slot.
struct Shown {
    std::set<Action> lit;
    int caption;
    int slot640;
    int slot800;
};

Shown shown(const LauncherPanel& panel) {
    Shown s{
        {}, panel.slotImage(kCaptionSlot), panel.slotImage(kSlot640), panel.slotImage(kSlot800)};
    // The panel is asked by button index, while the tables speak of actions, so each lit index is
    // translated.
    for (int button = 0; button < kLauncherButtonCount; ++button)
        if (panel.lit(button)) s.lit.insert(kLauncherButtons[button].action);
    return s;
}

void expectShown(const LauncherPanel& panel, const Shown& expected) {
    const Shown actual = shown(panel);
    EXPECT_EQ(actual.lit, expected.lit);
    EXPECT_EQ(actual.caption, expected.caption);
    EXPECT_EQ(actual.slot640, expected.slot640);
    EXPECT_EQ(actual.slot800, expected.slot800);
}

// What starting the show from `panel` would play.
void expectSettings(const LauncherPanel& panel, int width, int height, bool trueColour, bool stereo,
                    bool portraits) {
    DemoSettings settings;
    panel.applySettings(settings);
    EXPECT_EQ(settings.width, width);
    EXPECT_EQ(settings.height, height);
    EXPECT_EQ(settings.trueColour, trueColour);
    EXPECT_EQ(settings.stereo, stereo);
    EXPECT_EQ(settings.showPortraits, portraits);
}

// The defaults match a new panel: 640x480, stereo, true colour. The resolution is an index, with 0
// for 640, 1 for 800 and 2 for 1024.
struct Choices {
    int resolution = 0;
    bool stereo = true;
    bool trueColour = true;
};

// A panel with these choices, the pointer outside its shape.
LauncherPanel panelWith(const Choices& choices) {
    LauncherPanel panel(kMap.data(), kWidth, 1);
    panel.resolution = choices.resolution;
    panel.stereo = choices.stereo;
    panel.trueColour = choices.trueColour;
    // The choices are set directly, so a pointer move must follow to bring the slots in line with
    // them. A new panel shows empty slots, but after this move a 640 panel has image 20 in its 640
    // slot.
    panel.pointerMoved(columnOf(Action::Nothing), 0);
    return panel;
}

constexpr int None = kNoImage;
// The last two each differ from k640 in one choice only, so a toggle should lead from one to the
// other and back.
const Choices k640, k800{1}, k1024{2}, kMono{0, false}, k16Bits{0, true, false};

} // namespace

TEST(LauncherPanel, HitTestReadsTheActionMap) {
    const LauncherPanel panel(kMap.data(), kWidth, 1);
    struct Case {
        int x, y;
        Action action;
    };
    // The first four points lie just outside the map on each side and must give Nothing. Column 13
    // holds the code 7, which belongs to no button and counts as body.
    const Case cases[] = {
        {-1, 0, Action::Nothing}, {kWidth, 0, Action::Nothing}, {0, 1, Action::Nothing},
        {0, -1, Action::Nothing}, {0, 0, Action::Nothing},      {1, 0, Action::Body},
        {13, 0, Action::Body},    {2, 0, Action::Start},        {3, 0, Action::Size640},
        {4, 0, Action::Size800},  {5, 0, Action::Size1024},     {6, 0, Action::DemoPage},
        {7, 0, Action::InfoText}, {8, 0, Action::GroupPage},    {9, 0, Action::Quit},
        {10, 0, Action::Stereo},  {11, 0, Action::Depth},       {12, 0, Action::ReleaseNotes},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel.hitTest(c.x, c.y), c.action) << c.x << "," << c.y;
}

TEST(LauncherPanel, StartsAt640x480TrueColourStereoWith640Lit) {
    const LauncherPanel panel(kMap.data(), kWidth, 1);
    // No pointer event has happened yet, so the slots are still empty although 640 is already lit.
    expectShown(panel, {{Action::Size640}, None, None, None});
    expectSettings(panel, 640, 480, true, true, false);
}

TEST(LauncherPanel, HoverLightsTheButtonItsCaptionAndTheChosenSize) {
    struct Case {
        Choices choices;
        Action over;
        Shown expected;
    };
    // The size slots depend on which neighbouring sizes are lit. With 640 lit its slot shows 20,
    // or 40 if 800 is lit as well; with 800 lit its slot shows 21, or 41 if 1024 is lit as well.
    // So hovering 800 while 640 is chosen gives 40 and 21. The captions of Stereo and Depth follow
    // the present choice: 38 for stereo and 18 for mono, 19 for true colour and 37 for 16 bits.
    const Case cases[] = {
        {k640, Action::Start, {{Action::Start, Action::Size640}, None, 20, None}},
        {k640, Action::Size640, {{Action::Size640}, 5, 20, None}},
        {k640, Action::Size800, {{Action::Size800, Action::Size640}, 6, 40, 21}},
        {k640, Action::Size1024, {{Action::Size1024, Action::Size640}, 7, 20, None}},
        {k800, Action::Size640, {{Action::Size640, Action::Size800}, 5, 40, 21}},
        {k800, Action::Size1024, {{Action::Size1024, Action::Size800}, 7, None, 41}},
        {k1024, Action::Size800, {{Action::Size800, Action::Size1024}, 6, None, 41}},
        {k1024, Action::Size1024, {{Action::Size1024}, 7, None, None}},
        {k640, Action::DemoPage, {{Action::DemoPage, Action::Size640}, 8, 20, None}},
        {k640, Action::InfoText, {{Action::InfoText, Action::Size640}, 9, 20, None}},
        {k640, Action::GroupPage, {{Action::GroupPage, Action::Size640}, 16, 20, None}},
        {k640, Action::Quit, {{Action::Quit, Action::Size640}, 3, 20, None}},
        {k640, Action::ReleaseNotes, {{Action::ReleaseNotes, Action::Size640}, 17, 20, None}},
        {k640, Action::Stereo, {{Action::Stereo, Action::Size640}, 38, 20, None}},
        {kMono, Action::Stereo, {{Action::Stereo, Action::Size640}, 18, 20, None}},
        {k640, Action::Depth, {{Action::Depth, Action::Size640}, 19, 20, None}},
        {k16Bits, Action::Depth, {{Action::Depth, Action::Size640}, 37, 20, None}},
        {k800, Action::Body, {{Action::Size800}, None, None, 21}},
        {k1024, Action::Nothing, {{Action::Size1024}, None, None, None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("over " + std::to_string(static_cast<int>(c.over)) + ", resolution " +
                     std::to_string(c.choices.resolution));
        LauncherPanel panel = panelWith(c.choices);
        panel.pointerMoved(columnOf(Action::Quit), 0); // what was lit before is cleared
        panel.pointerMoved(columnOf(c.over), 0);
        expectShown(panel, c.expected);
    }
}

TEST(LauncherPanel, PressesChangeTheChoicesOrAskTheCaller) {
    struct Case {
        Choices choices;
        Action pressed;
        bool shift;
        LauncherRequest::Kind request;
        std::string target;
        Choices after;
        Shown expected;
    };
    // Pressing a size, Stereo or Depth empties both size slots, and a toggle also puts up the
    // caption of its new state. The other presses leave the display as the earlier pointer move
    // set it, which is why 20 or 21 is still expected there. The button under such a press is not
    // lit either, since only a move lights it.
    const Case cases[] = {
        {k640,
         Action::Size800,
         false,
         LauncherRequest::None,
         "",
         k800,
         {{Action::Size800}, None, None, None}},
        {k800,
         Action::Size1024,
         false,
         LauncherRequest::None,
         "",
         k1024,
         {{Action::Size1024}, None, None, None}},
        {k1024,
         Action::Size640,
         false,
         LauncherRequest::None,
         "",
         k640,
         {{Action::Size640}, None, None, None}},
        {k640,
         Action::Stereo,
         false,
         LauncherRequest::None,
         "",
         kMono,
         {{Action::Stereo, Action::Size640}, 18, None, None}},
        {kMono,
         Action::Stereo,
         false,
         LauncherRequest::None,
         "",
         k640,
         {{Action::Stereo, Action::Size640}, 38, None, None}},
        {k640,
         Action::Depth,
         false,
         LauncherRequest::None,
         "",
         k16Bits,
         {{Action::Depth, Action::Size640}, 37, None, None}},
        {k16Bits,
         Action::Depth,
         false,
         LauncherRequest::None,
         "",
         k640,
         {{Action::Depth, Action::Size640}, 19, None, None}},
        {k800,
         Action::DemoPage,
         false,
         LauncherRequest::OpenPage,
         kDemoPage,
         k800,
         {{Action::Size800}, None, None, 21}},
        {k640,
         Action::GroupPage,
         false,
         LauncherRequest::OpenPage,
         kGroupPage,
         k640,
         {{Action::Size640}, None, 20, None}},
        {k640,
         Action::InfoText,
         false,
         LauncherRequest::OpenText,
         "zumaro_en.txt",
         k640,
         {{Action::Size640}, None, 20, None}},
        {k640,
         Action::ReleaseNotes,
         false,
         LauncherRequest::OpenText,
         "pouet.txt",
         k640,
         {{Action::Size640}, None, 20, None}},
        {k1024,
         Action::Body,
         false,
         LauncherRequest::None,
         "",
         k1024,
         {{Action::Size1024}, None, None, None}},
        {k640,
         Action::Nothing,
         false,
         LauncherRequest::None,
         "",
         k640,
         {{Action::Size640}, None, 20, None}},
        {k640,
         Action::Quit,
         false,
         LauncherRequest::Quit,
         "",
         k640,
         {{Action::Size640}, None, 20, None}},
        {k640,
         Action::Start,
         true,
         LauncherRequest::Start,
         "",
         k640,
         {{Action::Size640}, None, 20, None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pressed " + std::to_string(static_cast<int>(c.pressed)));
        LauncherPanel panel = panelWith(c.choices);
        // The press comes with no move to the button first, so the expected display is the work of
        // the press alone.
        const LauncherRequest request = panel.leftButtonDown(columnOf(c.pressed), 0, c.shift);
        EXPECT_EQ(request.kind, c.request);
        // A request with nothing to open may have a null target, which must not reach a string
        // comparison; it is compared as the empty string.
        EXPECT_EQ(request.target ? request.target : "", c.target);
        EXPECT_EQ(panel.resolution, c.after.resolution);
        EXPECT_EQ(panel.stereo, c.after.stereo);
        EXPECT_EQ(panel.trueColour, c.after.trueColour);
        expectShown(panel, c.expected);
    }
}

TEST(LauncherPanel, StartWritesTheChoicesAndShiftThePortraits) {
    for (bool shift : {false, true}) {
        // Each round needs a new panel: pressing Stereo and Depth again on the old one would
        // switch both back on.
        LauncherPanel panel(kMap.data(), kWidth, 1);
        for (Action choice : {Action::Size1024, Action::Stereo, Action::Depth})
            panel.leftButtonDown(columnOf(choice), 0, false);
        EXPECT_EQ(panel.leftButtonDown(columnOf(Action::Start), 0, shift).kind,
                  LauncherRequest::Start);
        // The three presses took the panel from 640x480 with stereo and true colour to 1024x768
        // without either. Shift at the Start press reaches the settings as the portraits flag, and
        // without it the flag is false.
        expectSettings(panel, 1024, 768, false, false, shift);
    }
}
