/*
 * Derives a view rectangle from a screen size: 640 by 480 gives edges 639 and 479, with halves
 * 319.5 and 239.5.
 */
#include "engine/viewport.h"

Viewport viewportForScreen(int width, int height) {
    const float halfX = static_cast<float>(width - 1) * 0.5f;
    const float halfY = static_cast<float>(height - 1) * 0.5f;
    return {width - 1, height - 1, halfX, halfY, halfX, halfY};
}
