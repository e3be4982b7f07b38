/*
 * Builds the launcher's picture in memory. composeLauncher starts from a copy of the skin, draws
 * the highlights and slot pictures into it with drawImage, then has blendOverDesktop mix the
 * result with the desktop photograph through the mask. The blend overwrites the frame, so it comes
 * last and each composition starts afresh.
 */
#include "app/launcher_compose.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kRedBlue = 0xFF00FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kOpaque = 255;

// Red and blue share one multiplication: each weighted sum stays below 65536, so the two
// never reach into each other.
uint32_t blendPixel(uint32_t desktop, uint32_t frame, uint32_t opacity) {
    const uint32_t rest = kOpaque - opacity;
    // For one byte, desktop 200 and frame 100 at opacity 128 give (200 × 127 + 100 × 128) >> 8 =
    // 149.
    const uint32_t redBlue = ((desktop & kRedBlue) * rest + (frame & kRedBlue) * opacity) >> 8;
    const uint32_t green = ((desktop & kGreen) * rest + (frame & kGreen) * opacity) >> 8;
    // The masks drop the fractions that the shift moved into the neighbouring byte.
    const uint32_t blended = (redBlue & kRedBlue) | (green & kGreen);
    // The formula would turn a desktop byte of 255 into 254 even at opacity 0, so such pixels
    // bypass it.
    return opacity == 0 ? desktop : blended;
}

void drawIfShown(LauncherPicture& frame, const LauncherPictures& pictures, int image, int x,
                 int y) {
    if (const LauncherPicture* picture = pictures.image(image)) drawImage(frame, *picture, x, y);
}

} // namespace

void drawImage(LauncherPicture& frame, const LauncherPicture& image, int x, int y) {
    const int left = std::max(x, 0);
    const int right = std::min(x + image.width, frame.width);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + image.height, frame.height);
    // A negative width would become a huge size_t in rowBytes. Rows need no such test, as their
    // loop just doesn't run.
    if (left >= right) return;
    const size_t rowBytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    for (int row = top; row < bottom; ++row) {
        const uint32_t* source =
            &image.pixels[static_cast<size_t>(row - y) * image.width + (left - x)];
        std::memcpy(&frame.pixels[static_cast<size_t>(row) * frame.width + left], source, rowBytes);
    }
}

void blendOverDesktop(LauncherPicture& frame, const uint8_t* mask,
                      const platform::DesktopPhoto& desktop, int left, int top) {
    // Keeps left + x and top + y inside the photograph: at left = -10 the first column is 10,
    // which reads desktop column 0.
    const int firstColumn = std::max(0, -left);
    const int endColumn = std::min(frame.width, desktop.width - left);
    const int firstRow = std::max(0, -top);
    const int endRow = std::min(frame.height, desktop.height - top);
    for (int y = firstRow; y < endRow; ++y) {
        const size_t frameRow = static_cast<size_t>(y) * frame.width;
        uint32_t* out = frame.pixels.data() + frameRow;
        // The mask has one byte per frame pixel in the same row order, so one offset serves both.
        const uint8_t* opacity = mask + frameRow;
        const uint32_t* under =
            desktop.pixels.data() + static_cast<size_t>(top + y) * desktop.width;
        for (int x = firstColumn; x < endColumn; ++x)
            out[x] = blendPixel(under[left + x], out[x], opacity[x]);
    }
}

void composeLauncher(LauncherPicture& frame, const LauncherPictures& pictures,
                     const LauncherPanel& panel, const platform::DesktopPhoto& desktop, int left,
                     int top) {
    frame.width = pictures.skin.width;
    frame.height = pictures.skin.height;
    frame.pixels = pictures.skin.pixels;
    for (int button = 0; button < kLauncherButtonCount; ++button) {
        const LauncherButton& place = kLauncherButtons[button];
        if (panel.lit(button)) drawIfShown(frame, pictures, place.image, place.x, place.y);
    }
    // Slots come after the buttons because they share places with them: the caption slot and the
    // Start button are both at (190, 152), and the later picture covers the earlier.
    for (int slot = 0; slot < kLauncherSlotCount; ++slot) {
        const int image = panel.slotImage(slot);
        if (image != kNoImage)
            drawIfShown(frame, pictures, image, kLauncherSlots[slot].x, kLauncherSlots[slot].y);
    }
    blendOverDesktop(frame, pictures.mask.data(), desktop, left, top);
}
