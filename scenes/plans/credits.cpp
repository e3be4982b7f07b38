/*
 * Builds two caption sets, one for heading, roles and names and one for portraits, and plays cues
 * on them. A cue number picks a row of kCues, whose moves are made one after another; makeMove
 * turns each into a slot, a set and a slide direction. The builders load and place the captions,
 * and their caller owns the sets. Slot numbers tie it all together: the tables, the load order and
 * the drawing orders have to agree on them.
 */
#include "scenes/plans/credits.h"

#include "data/media_names.h"
#include "effects/layer2d.h"
#include "scenes/plans/caption_set.h"

#include <string>
#include <vector>

namespace {

constexpr float kSeconds = 0.5f;
constexpr int kHeadingSlot = 0;
// Member m has name slot 5 + m - 1, so the names fill slots 5 to 10.
constexpr int kFirstNameSlot = 5; // member 1's name; members 2 ... 6 follow

// Names and portraits come in from the left and leave to the right; roles come in from the
// right and leave to the left; the heading leaves to the right.
constexpr float kFromLeft = -0.078125f;
constexpr float kFromRight = 0.15625f;
constexpr float kToRight = 0.15625f;
constexpr float kToLeft = -0.15625f;

struct Corner {
    float left, top;
};
constexpr Corner kHeadingCorner{0.578125f, 0.041666668f};
constexpr Corner kRoleCorner{0.553125f, 0.69166666f};
constexpr Corner kPortraitCorner{0.0f, 0.45833334f};
constexpr Corner kNameCorners[kCreditMembers] = {
    {0.6375f, 0.77916664f},   {0.6609375f, 0.78541666f}, {0.553125f, 0.78541666f},
    {0.553125f, 0.78541666f}, {0.553125f, 0.78541666f},  {0.553125f, 0.78541666f}};
constexpr float kHeadingFrom = 0.421875f, kHeadingTo = 0.578125f;

// Role slots; "3dgfx" and "music" go back to the role corner before each show, as a hide
// moved them and each is shown twice or late.
enum Role { kCode = 1, kGraphics2d = 2, kGraphics3d = 3, kMusic = 4 };
// Indexed by slot: the heading at 0, then the roles at their enum values.
const char* const kSlotPictures[kFirstNameSlot] = {"dstaff", "Programing", "2dgfx", "3dgfx",
                                                   "music"};

const std::string kPlansDir = "Datas\\meshes\\Plans\\";
const std::string kPortraitDir = "Datas\\meshes\\Cache1\\";

enum class Move { Show, Hide };
enum class Who { Heading, Role, Name, Portrait };
struct CreditMove {
    Move move;
    Who who;
    // Members count from 1 here, while the name list, the corners and the portrait slots count
    // from 0.
    int which; // the role slot, or the member (1 ... 6)
};
struct CreditCue {
    int index;
    std::vector<CreditMove> moves; // in the order they are made
};

constexpr Move S = Move::Show, H = Move::Hide;
// This constant hides the enum of the same name from here on; the enum's values can still be used
// plainly.
constexpr Who Role = Who::Role, Name = Who::Name, Face = Who::Portrait;
// A caption has to be hidden by a later cue than the one that shows it. Cue 7 changes the role
// alone: member 2 stays in view from cue 6 until cue 10.
const CreditCue kCues[] = {
    {3, {{S, Role, kGraphics3d}, {S, Name, 4}, {S, Face, 4}}},
    {4,
     {{H, Role, kGraphics3d},
      {H, Name, 4},
      {H, Face, 4},
      {S, Role, kGraphics2d},
      {S, Name, 3},
      {S, Face, 3}}},
    {13, {{H, Name, 3}, {H, Face, 3}, {S, Name, 5}, {S, Face, 5}}},
    {5,
     {{H, Role, kGraphics2d},
      {H, Name, 5},
      {H, Face, 5},
      {S, Role, kCode},
      {S, Name, 1},
      {S, Face, 1}}},
    {6, {{H, Name, 1}, {H, Face, 1}, {S, Name, 2}, {S, Face, 2}}},
    {7, {{H, Role, kCode}, {S, Role, kGraphics3d}}},
    {10,
     {{H, Role, kGraphics3d},
      {H, Name, 2},
      {H, Face, 2},
      {S, Role, kMusic},
      {S, Name, 6},
      {S, Face, 6}}},
    {14, {{H, Who::Heading, kHeadingSlot}, {H, Name, 6}, {H, Role, kMusic}, {H, Face, 6}}},
};

void makeMove(const CreditMove& m, CaptionSet* credits, CaptionSet* portraits) {
    CaptionSet* set = m.who == Who::Portrait ? portraits : credits;
    // A set that doesn't exist is skipped, so the other one still gets its moves.
    if (!set) return;
    int slot = m.which;
    float showOffset = kFromLeft, hideOffset = kToRight;
    switch (m.who) {
    case Who::Heading:
        break;
    case Who::Role:
        showOffset = kFromRight;
        hideOffset = kToLeft;
        // show glides to wherever the layer is now. Cue 4 leaves "3dgfx" 0.15625 left of its
        // place, and without this cue 7 would bring it to rest there. For "music" this is its one
        // placing, as makeCredits doesn't place it.
        if (m.move == Move::Show && (slot == kGraphics3d || slot == kMusic))
            set->layer(slot).placeCorner(kRoleCorner.left, kRoleCorner.top);
        break;
    case Who::Name:
        slot = kFirstNameSlot + m.which - 1;
        break;
    case Who::Portrait:
        slot = m.which - 1;
        break;
    }
    if (m.move == Move::Show) {
        set->show(slot, showOffset, kSeconds);
    } else {
        set->hide(slot, hideOffset, kSeconds);
    }
}

} // namespace

CaptionSet* makeCredits() {
    // Eleven slots, five plus six names. Slot 6 comes before 5, so when cue 6 swaps members 1 and
    // 2, the leaving name is drawn over the arriving one.
    auto* credits = new CaptionSet({0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10});
    auto load = [&](int slot, const std::string& base) {
        credits->load(slot, (kPlansDir + base + ".jpg").c_str(),
                      (kPlansDir + base + ".raw").c_str());
    };
    for (int slot = 0; slot < kFirstNameSlot; ++slot)
        load(slot, kSlotPictures[slot]);
    for (int i = 0; i < kCreditMembers; ++i)
        load(kFirstNameSlot + i, kCreditMemberNames[i]);

    Layer2D& heading = credits->layer(kHeadingSlot);
    heading.placeCorner(kHeadingCorner.left, kHeadingCorner.top);
    // The heading needs no cue to appear: it starts to fade and glide in as soon as the set is
    // built, and cue 14 takes it away.
    heading.show();
    heading.fadeAlpha(0.0f, 1.0f, kSeconds);
    heading.glideX(kHeadingFrom, kHeadingTo, kSeconds);
    for (int role : {kCode, kGraphics2d})
        credits->layer(role).placeCorner(kRoleCorner.left, kRoleCorner.top);
    for (int i = 0; i < kCreditMembers; ++i)
        credits->layer(kFirstNameSlot + i).placeCorner(kNameCorners[i].left, kNameCorners[i].top);
    return credits;
}

CaptionSet* makePortraits() {
    // Member 2 is drawn before member 1 here too, to match the names.
    auto* portraits = new CaptionSet({1, 0, 2, 3, 4, 5});
    // One mask serves all six portraits, and they share one corner, so each comes to rest in the
    // same place.
    const std::string mask = kPortraitDir + "mask.raw";
    for (int i = 0; i < kCreditMembers; ++i) {
        portraits->load(i, (kPortraitDir + kCreditMemberNames[i] + ".jpg").c_str(), mask.c_str());
        portraits->layer(i).placeCorner(kPortraitCorner.left, kPortraitCorner.top);
    }
    return portraits;
}

// An index without a row does nothing, so other cue numbers may be passed in freely.
void playCreditCue(int index, CaptionSet* credits, CaptionSet* portraits) {
    for (const CreditCue& cue : kCues) {
        if (cue.index != index) continue;
        for (const CreditMove& m : cue.moves)
            makeMove(m, credits, portraits);
    }
}
