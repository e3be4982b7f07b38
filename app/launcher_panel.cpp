/*
 * Turns pointer positions into launcher choices and into the buttons and slot pictures to show
 * lit. A position is looked up in the action map, the code found there selects an action, and the
 * action selects a row of the button table. pointerMoved rebuilds the highlights from scratch,
 * while leftButtonDown changes the choices and returns what the caller has to carry out. Both work
 * on the same lit flags, slots and choice fields, and applySettings copies the choices out.
 */
#include "app/launcher_panel.h"

namespace {

struct ScreenSize {
    int width;
    int height;
};

// By resolution: the screen size and its button.
constexpr ScreenSize kSizes[] = {{640, 480}, {800, 600}, {1024, 768}};
constexpr LauncherAction kSizeButtons[] = {LauncherAction::Size640, LauncherAction::Size800,
                                           LauncherAction::Size1024};

// Gives -1 for an action without a button. light tests for that, but showCaption and sizeSlotImage
// index with the result directly, so they need an action that has one.
int buttonOf(LauncherAction action) {
    for (int i = 0; i < kLauncherButtonCount; ++i)
        if (kLauncherButtons[i].action == action) return i;
    return -1;
}

// The search has no end test, so the argument must be one of the three size actions; Size1024
// gives 2.
int sizeOf(LauncherAction sizeButton) {
    int resolution = 0;
    while (kSizeButtons[resolution] != sizeButton)
        ++resolution;
    return resolution;
}

// Lights the slot of a size button: with its upper neighbour when `both`, else alone.
int sizeSlotImage(LauncherAction size, bool both) {
    if (size == LauncherAction::Size640)
        return both ? kImage640With800 : kLauncherButtons[buttonOf(size)].image;
    return both ? kImage800With1024 : kLauncherButtons[buttonOf(size)].image;
}

} // namespace

LauncherPanel::LauncherPanel(const uint8_t* actionMap, int width, int height)
    : actionMap_(actionMap), width_(width), height_(height) {
    // The field initializers have already run, so resolution is 0 and the 640 x 480 button starts
    // lit.
    light(kSizeButtons[resolution]);
}

LauncherAction LauncherPanel::hitTest(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return LauncherAction::Nothing;
    // The bounds test above must come first, as this reads the map unchecked. With a width of 400,
    // (3, 2) reads entry 803.
    const int code = actionMap_[static_cast<size_t>(y) * width_ + x];
    if (code == 0) return LauncherAction::Nothing;
    for (const LauncherButton& button : kLauncherButtons)
        if (button.hitCode == code) return button.action;
    // A code that is not 0 but belongs to no button is still part of the window's shape.
    return LauncherAction::Body;
}

void LauncherPanel::clear() {
    for (bool& on : lit_)
        on = false;
    for (int& image : slots_)
        image = kNoImage;
}

void LauncherPanel::light(LauncherAction action) {
    const int button = buttonOf(action);
    if (button >= 0) lit_[button] = true;
}

void LauncherPanel::showCaption(LauncherAction action) {
    int caption = kLauncherButtons[buttonOf(action)].caption;
    if (action == LauncherAction::Stereo) caption = stereo ? kCaptionStereo : kCaptionMono;
    if (action == LauncherAction::Depth)
        caption = trueColour ? kCaptionTrueColour : kCaptionHighColour;
    slots_[kCaptionSlot] = caption;
}

// Keeps the chosen size visible beside the button under the pointer. With 800 x 600 chosen and the
// pointer over Size1024, the 800 slot gets the picture that lights both. Size1024 has no slot
// picture here and is only marked as lit.
void LauncherPanel::markResolution(LauncherAction over) {
    const LauncherAction chosen = kSizeButtons[resolution];
    light(chosen);
    if (chosen == LauncherAction::Size640)
        slots_[kSlot640] = sizeSlotImage(chosen, over == LauncherAction::Size800);
    if (chosen == LauncherAction::Size800)
        slots_[kSlot800] = sizeSlotImage(chosen, over == LauncherAction::Size1024);
}

void LauncherPanel::pointerMoved(int x, int y) {
    const LauncherAction over = hitTest(x, y);
    // Highlights of the previous position would stay on without this.
    clear();
    if (buttonOf(over) >= 0) {
        light(over);
        showCaption(over);
    }
    if (over == LauncherAction::Size640) slots_[kSlot640] = sizeSlotImage(over, resolution == 1);
    if (over == LauncherAction::Size800) slots_[kSlot800] = sizeSlotImage(over, resolution == 2);
    markResolution(over);
}

LauncherRequest LauncherPanel::leftButtonDown(int x, int y, bool shift) {
    const LauncherAction action = hitTest(x, y);
    LauncherRequest request;
    switch (action) {
    case LauncherAction::Start:
        // The flag is only ever switched on here; starting without shift leaves it as it was.
        if (shift) portraits = true;
        return {LauncherRequest::Start};
    case LauncherAction::Quit:
        return {LauncherRequest::Quit};
    case LauncherAction::Size640:
    case LauncherAction::Size800:
    case LauncherAction::Size1024:
        clear();
        resolution = sizeOf(action);
        break;
    case LauncherAction::DemoPage:
        request = {LauncherRequest::OpenPage, kDemoPage};
        break;
    case LauncherAction::GroupPage:
        request = {LauncherRequest::OpenPage, kGroupPage};
        break;
    case LauncherAction::InfoText:
        request = {LauncherRequest::OpenText, kInfoText};
        break;
    case LauncherAction::ReleaseNotes:
        request = {LauncherRequest::OpenText, kReleaseNotes};
        break;
    case LauncherAction::Stereo:
    case LauncherAction::Depth: {
        // The choice is flipped before showCaption runs, because the caption is picked from the
        // new value.
        bool& choice = action == LauncherAction::Stereo ? stereo : trueColour;
        choice = !choice;
        clear();
        light(action);
        showCaption(action);
        break;
    }
    case LauncherAction::Nothing:
    case LauncherAction::Body:
        break;
    }
    // The cases that call clear have also put out the chosen size, so it is lit again here.
    light(kSizeButtons[resolution]);
    return request;
}

void LauncherPanel::applySettings(DemoSettings& settings) const {
    settings.width = kSizes[resolution].width;
    settings.height = kSizes[resolution].height;
    settings.trueColour = trueColour;
    settings.stereo = stereo;
    if (portraits) settings.showPortraits = true;
}
