/*
 * Sets up four additively blended screen layers and keeps them moving without outside cues. Each
 * update draws a layer first and then writes the texture offset, opacity or new glide, so those
 * values show from the next frame. Scrolling and flicker are computed from the accumulated time,
 * while the falling and rising layers restart when their glide flag is found clear.
 */
#include "scenes/neurones/neuro_text.h"

#include "data/texture.h"
#include "effects/blend_mode.h"
#include "engine/material.h"
#include "engine/random.h"

#include <cmath>

namespace {

// The scrolled layers need Repeat, because their texture offset keeps growing past 1.
constexpr uint32_t kRepeating = TextureFlags::Repeat | TextureFlags::Linear;
constexpr uint32_t kLinear = TextureFlags::Linear;
constexpr float kColumnWidth = 64.0f, kColumnHeight = 512.0f;
constexpr float kBarLeft = 0.075f;
constexpr float kDestroyedLeft = 0.2125f;
constexpr float kChildrenLeft = 0.40625f;
constexpr float kCleanFirstLeft = 0.78125f;
constexpr float kCleanFallSeconds = 2.0f;
constexpr float kChildrenFirstRiseSeconds = 3.0f;
constexpr float kChildrenRiseSeconds = 4.0f;

void scroll(Material& material, float v, float repeats) {
    material.texture1Offset[0] = 0.0f;
    material.texture1Offset[1] = v;
    material.texture1Scale[0] = 1.0f;
    material.texture1Scale[1] = repeats;
}

bool gliding(const Layer2D& layer) { return (layer.flags & kLayerGlidingY) != 0; }

} // namespace

NeuroText::NeuroText()
    : bar("Datas\\2d\\barre_destroy.jpg", kRepeating, kColumnWidth, kColumnHeight),
      cleanText("Datas\\2d\\Texte_clean.jpg", kLinear, kColumnWidth, kColumnHeight),
      destroyedText("Datas\\2d\\Texte_dstr.jpg", kRepeating, kColumnWidth, kColumnHeight),
      children("Datas\\2d\\nenfants.jpg", kLinear, 0, 0) {
    for (Layer2D* layer : {&bar, &cleanText, &destroyedText, &children})
        changeBlendMode(*layer->material, kBlendAlphaAdd);
    bar.setTextureWindow(0, 1, 0, 2); // two repeats down the screen
    bar.placeCorner(kBarLeft, 0);
    dropCleanText(kCleanFirstLeft);
    destroyedText.setDisplayHeight(1);
    destroyedText.placeCorner(kDestroyedLeft, 0);
    raiseChildren(kChildrenFirstRiseSeconds);
}

// A column falls from its centre on the top edge to below the screen.
void NeuroText::dropCleanText(float left) {
    // Layer positions are centres in shares of the screen. With h = 0.8 the corner goes to -0.4,
    // which puts the centre at 0; the glide ends at 1.8, where the top edge is at 1.4.
    const float h = cleanText.scaleY * cleanText.baseHeight;
    cleanText.placeCorner(left, -h / 2);
    cleanText.glideY(cleanText.y, h + 1, kCleanFallSeconds);
}

// From just below the screen to as far above it.
void NeuroText::raiseChildren(float seconds) {
    children.placeCorner(kChildrenLeft, 1);
    children.glideY(children.y, -children.y, seconds);
}

void NeuroText::update(float seconds) {
    time += seconds;
    bar.draw(seconds);
    scroll(*bar.material, time * 0.5f, 2.0f);
    destroyedText.draw(seconds);
    destroyedText.alpha = std::fabs(std::sin(time * 3.0f));
    scroll(*destroyedText.material, time * 1.5f, 1.0f);
    children.draw(seconds);
    // Tested after the draw, so a rise that has ended restarts before the next frame is drawn.
    if (!gliding(children)) raiseChildren(kChildrenRiseSeconds);
    cleanText.draw(seconds);
    // For the one frame after a fall ends, this replaces the sine flicker with a value from 0.2 to
    // 1, so the torn column can't vanish then.
    if (!gliding(cleanText)) {
        // a new column falls somewhere on the right, and the torn one flickers with it
        destroyedText.alpha = std::fabs(std::cos(time * 5.0f)) * 0.8f + 0.2f;
        // For a random unit value the left edge lies between 0.625 and 0.9375.
        dropCleanText(showRandUnit() * 0.3125f + 0.625f);
    }
}
