#include "app/tool_control.h"

#include "scenes/timeline.h"
#include "timing/show_times.h"

#include <algorithm>

namespace {

using platform::Key;

constexpr double kShortSeek = 1.0;
constexpr double kLongSeek = 10.0;

// The start of the scene a digit key names: 1 the first scene, ..., 9 the ninth, 0 the tenth;
// a scene played inside Multi has no key of its own.
double digitSceneStart(int place) {
    int found = 0;
    for (const ShowSceneRow& row : kShowScenes) {
        if (row.arrival == Arrival::InMulti) continue;
        if (++found == place) return row.start;
    }
    return -1.0;
}

constexpr int kTenthPlace = 10;

} // namespace

double seekTarget(Key key, double now, double frameSeconds) {
    double target = -1.0;
    if (key == Key::Left) {
        target = now - kShortSeek;
    } else if (key == Key::Right) {
        target = now + kShortSeek;
    } else if (key == Key::PageUp) {
        target = now - kLongSeek;
    } else if (key == Key::PageDown) {
        target = now + kLongSeek;
    } else if (key == Key::Home) {
        target = 0.0;
    } else if (key >= Key::Digit1 && key <= Key::Digit9) {
        target = digitSceneStart(static_cast<int>(key) - static_cast<int>(Key::Digit1) + 1);
    } else if (key == Key::Digit0) {
        target = digitSceneStart(kTenthPlace);
    } else {
        return -1.0;
    }
    return std::clamp(target, 0.0, kShowSeconds - frameSeconds);
}
