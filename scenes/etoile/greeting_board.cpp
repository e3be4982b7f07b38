/*
 * Holds a fixed set of picture layers, all created at construction, so that changing group later
 * creates nothing. showGroup hides the whole set, then gives the chosen four a scale glide and
 * shows them. draw has to run every frame with the frame's seconds, since it passes them on to the
 * layers, hidden ones included.
 */
#include "scenes/etoile/greeting_board.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "effects/layer2d.h"
#include "engine/material.h"

#include <cstdio>

namespace {

constexpr uint32_t kLogoTextureFlags = TextureFlags::Linear | TextureFlags::Alpha;
constexpr int kLongGroups = 5;
constexpr float kLongSeconds = 2.0f;
constexpr float kShortSeconds = 1.0f;
constexpr float kSmall = 1.0f;
constexpr float kLarge = 2.0f;

struct Place {
    float x, y; // pixels of the 640 x 480 screen
};
constexpr Place kPlaces[kLogoCount] = {
    {470, 177}, {492, 320}, {560, 88},  {248, 440}, {160, 80}, {530, 400}, {210, 440}, {450, 240},
    {120, 300}, {525, 95},  {547, 400}, {150, 130}, {137, 66}, {508, 400}, {526, 307}, {120, 401},
    {130, 225}, {186, 450}, {540, 370}, {450, 120}, {150, 90}, {500, 75},  {520, 300}, {200, 360},
};

} // namespace

GreetingBoard::GreetingBoard() {
    for (int i = 0; i < kLogoCount; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "Datas\\meshes\\Etoile\\logo%02d.jpg", i);
        Layer2D* logo = new Layer2D(name, kLogoTextureFlags, 0.0f, 0.0f);
        logos[i] = logo;
        changeBlendMode(*logo->material, kBlendAlphaAdd);
        // Pixels become shares of the virtual screen: x 470 of 640 gives 0.734.
        logo->x = kPlaces[i].x / kVirtualScreenWidth;
        logo->y = kPlaces[i].y / kVirtualScreenHeight;
        logo->hide();
    }
}

GreetingBoard::~GreetingBoard() {
    for (Layer2D* logo : logos)
        delete logo;
}

void GreetingBoard::showGroup(int group) {
    for (Layer2D* logo : logos)
        logo->hide();
    // Checked after the hiding, so a group out of range leaves the board empty. Group 5 is the
    // last: it reads logos 20 to 23, and group 6 would start past the array.
    if (group < 0 || group > kLongGroups) return;
    const float seconds = group < kLongGroups ? kLongSeconds : kShortSeconds;
    for (int i = 0; i < kLogosPerGroup; ++i) {
        Layer2D& logo = *logos[group * kLogosPerGroup + i];
        // the first and third shrink to their size, the second and fourth grow
        if (i % 2 == 0) {
            logo.glideScale(kLarge, kSmall, seconds);
        } else {
            logo.glideScale(kSmall, kLarge, seconds);
        }
        logo.show();
    }
}

void GreetingBoard::draw(float seconds) {
    for (Layer2D* logo : logos)
        logo->draw(seconds);
}
