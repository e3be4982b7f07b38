#pragma once

// The launcher's skin: what each area of its action map does, which picture lights it, and
// where the pictures go. All pictures come from "Datas\Front\" in the program's own container.

// What the pointer is over (hitTest's answer), and what a press there does.
enum class LauncherAction {
    Nothing = 1, // outside the window's shape
    Body = 2,    // the skin between buttons: drags the window
    Start = 4,
    Size640 = 20,
    Size800 = 21,
    Size1024 = 22,
    DemoPage = 23,
    InfoText = 24,
    GroupPage = 25,
    Quit = 33,
    Stereo = 34, // toggles stereo and mono
    Depth = 35,  // toggles 32 and 16 bits
    ReleaseNotes = 36,
};

constexpr int kNoImage = 0;

// A button: the action-map value of its area, its highlight picture and where it goes, and
// the caption shown in the caption slot while the pointer is over it.
struct LauncherButton {
    LauncherAction action;
    int hitCode;
    int image;
    int x;
    int y;
    int caption; // kNoImage: the caption slot is emptied
};

// The stereo and depth buttons' captions tell the current choice.
constexpr int kCaptionStereo = 38;
constexpr int kCaptionMono = 18;
constexpr int kCaptionTrueColour = 19;
constexpr int kCaptionHighColour = 37;

constexpr LauncherButton kLauncherButtons[] = {
    {LauncherAction::Start, 128, 4, 190, 152, kNoImage},
    {LauncherAction::Size640, 129, 20, 73, 52, 5},
    {LauncherAction::Size800, 130, 21, 33, 72, 6},
    {LauncherAction::Size1024, 131, 22, 22, 113, 7},
    {LauncherAction::DemoPage, 132, 23, 421, 189, 8},
    {LauncherAction::InfoText, 133, 24, 384, 238, 9},
    {LauncherAction::GroupPage, 134, 25, 344, 275, 16},
    {LauncherAction::Quit, 135, 33, 350, 140, 3},
    {LauncherAction::Stereo, 136, 34, 330, 85, kCaptionStereo},
    {LauncherAction::Depth, 137, 35, 310, 65, kCaptionTrueColour},
    {LauncherAction::ReleaseNotes, 138, 36, 346, 110, 17},
};
constexpr int kLauncherButtonCount = sizeof kLauncherButtons / sizeof kLauncherButtons[0];

// Slots show one picture of their own over the buttons: the caption slot at the start
// button's place, and the two places where neighbouring size buttons overlap, which have a
// picture with both lit.
enum LauncherSlot { kCaptionSlot, kSlot640, kSlot800, kLauncherSlotCount };

struct LauncherSlotPlace {
    int x;
    int y;
};

constexpr LauncherSlotPlace kLauncherSlots[kLauncherSlotCount] = {{190, 152}, {73, 52}, {33, 72}};

constexpr int kImage640With800 = 40;
constexpr int kImage800With1024 = 41;

struct LauncherImageFile {
    int id;
    const char* name;
};

// In the order they are read.
constexpr LauncherImageFile kLauncherImageFiles[] = {
    {4, "txt_Gorange.jpg"},   {5, "txt_640.jpg"},      {20, "ecl_640.jpg"},
    {40, "ecl_640_800.jpg"},  {6, "txt_800.jpg"},      {21, "ecl_800.jpg"},
    {41, "ecl_800_1024.jpg"}, {7, "txt_1024.jpg"},     {22, "ecl_1024.jpg"},
    {8, "txt_zumaro.jpg"},    {23, "ecl_zumaro.jpg"},  {9, "txt_txt.jpg"},
    {24, "ecl_txt.jpg"},      {16, "txt_brelune.jpg"}, {25, "ecl_brelune.jpg"},
    {3, "txt_quit.jpg"},      {33, "ecl_quit.jpg"},    {38, "txt_stereo.jpg"},
    {18, "txt_mono.jpg"},     {34, "ecl_mono.jpg"},    {19, "txt_32bpp.jpg"},
    {37, "txt_16bpp.jpg"},    {35, "ecl_bpp.jpg"},     {17, "txt_nfo.jpg"},
    {36, "ecl_nfo.jpg"},
};

constexpr const char* kLauncherDirectory = "Datas\\Front\\";
constexpr const char* kSkinFile = "skin.jpg";
constexpr const char* kMaskFile = "mask.raw";
constexpr const char* kActionMapFile = "Action.raw";

// What the launcher opens for the viewer. The two texts are installed next to the program.
constexpr const char* kDemoPage = "https://www.pouet.net/search.php?what=zumaro&type=prod";
constexpr const char* kGroupPage = "https://demozoo.org/search/?q=brelune";
constexpr const char* kInfoText = "zumaro_en.txt";
constexpr const char* kReleaseNotes = "pouet.txt";
