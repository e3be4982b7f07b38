#pragma once

namespace platform {

// An off-screen picture of the demo's size, drawn into instead of the window when the
// window's drawable has another size, and scaled into it (aspect kept, black bars) on show.
bool startLetterbox(int width, int height);
void stopLetterbox();
bool letterboxActive();
// Copies the picture into the drawable; the off-screen picture stays the draw target.
void showLetterbox(int drawableWidth, int drawableHeight);

} // namespace platform
