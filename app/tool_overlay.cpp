/*
 * Composes the timeline in one shared canvas in memory, then blends it onto the picture in a
 * single draw. The picture's width gives a whole-number unit that scales the layout, and one
 * mapping from show time to x places scenes, cues, loop and play head on the same bar. Later
 * drawing lands on top, so the order runs from the background through the bar and its marks to the
 * graph and the status text.
 */
#include "app/tool_overlay.h"

#include "app/overlay_canvas.h"
#include "app/screen_pixels.h"
#include "scenes/timeline.h"
#include "timing/cue_scheduler.h"
#include "timing/show_times.h"
#include "timing/tempo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Sizes in units of the font's pixel, which grows with the picture.
constexpr int kUnitWidth = 512;
constexpr int kMargin = 6;
constexpr int kBandHeight = 62;
constexpr int kTextY = 4;
constexpr int kLoopY = 14;
constexpr int kLoopHeight = 3;
constexpr int kBarY = 17;
constexpr int kBarHeight = 11;
constexpr int kTickHeight = 5;
constexpr int kHeadOver = 3;
constexpr int kGraphY = 36;
constexpr int kGraphHeight = 22;
constexpr double kGraphFullSeconds = 1.0 / 10.0; // the graph's top: 100 ms
constexpr double kSixtyFps = 1.0 / 60.0;
constexpr size_t kLineSize = 96;

constexpr Rgba kBackground = {0, 0, 0, 170};
constexpr Rgba kSegments[] = {{60, 90, 150, 255}, {40, 120, 110, 255}};
constexpr Rgba kSceneName = {235, 235, 235, 255};
constexpr Rgba kTick = {250, 210, 60, 255};
constexpr Rgba kHead = {255, 255, 255, 255};
constexpr Rgba kLoopOn = {240, 130, 30, 255};
constexpr Rgba kLoopOff = {120, 120, 120, 255};
constexpr Rgba kText = {255, 255, 255, 255};
constexpr Rgba kGraphBar = {90, 200, 90, 255};
constexpr Rgba kGraphSlow = {230, 70, 60, 255};
constexpr Rgba kSixtyLine = {255, 255, 255, 200};

OverlayCanvas g_canvas;

struct BarGeometry {
    int left;
    int width;
    // Rounds to the nearest pixel and does not clamp: with left 6 and width 500, half the show
    // gives 6 + 250 = 256.
    int x(double seconds) const {
        return left + static_cast<int>(seconds / kShowSeconds * width + 0.5);
    }
};

// The scene that owns the frame at `seconds` (Multi for its parts).
const ShowSceneRow* sceneAt(double seconds) {
    // The last match wins, which relies on the rows being in order of their starts; null when no
    // scene has started yet.
    const ShowSceneRow* found = nullptr;
    for (const ShowSceneRow& row : kShowScenes)
        if (row.arrival != Arrival::InMulti && row.start <= seconds) found = &row;
    return found;
}

void drawScenes(const BarGeometry& bar, int unit) {
    int place = 0;
    for (const ShowSceneRow& row : kShowScenes) {
        if (row.arrival == Arrival::InMulti) continue;
        const int left = bar.x(row.start);
        const int right = bar.x(row.end);
        // One pixel is left free as a gap between neighbours. `place` counts only the rows drawn,
        // so the two colours alternate even where parts of Multi are skipped.
        g_canvas.fill(left, kBarY * unit, right - left - 1, kBarHeight * unit,
                      kSegments[place++ % 2]);
        // the name as far as it fits, in the font's pixel size
        char name[kLineSize];
        std::snprintf(name, sizeof name, "%s", row.name);
        // Cuts one character at a time from the end until the name fits with its two-pixel inset;
        // in a very narrow segment nothing is left.
        for (size_t length = std::strlen(name); length > 0; name[--length] = '\0')
            if (OverlayCanvas::textWidth(name, 1) + 2 <= right - left) break;
        g_canvas.text(left + 2, (kBarY + 2) * unit, name, kSceneName, 1);
    }
}

void drawCues(const BarGeometry& bar, double now, int unit) {
    if (!cueScheduler) return;
    for (const CueList* list = cueScheduler->lists(); list; list = list->next) {
        // Both ends count as active. Cue times are relative to their list's start, hence the sum
        // below.
        if (now < list->start || now > list->end) continue;
        for (const Cue* cue = list->cues; cue; cue = cue->next)
            g_canvas.fill(bar.x(list->start + cue->time), (kBarY + kBarHeight) * unit, unit,
                          kTickHeight * unit, kTick);
    }
}

void drawLoop(const BarGeometry& bar, const ToolLoop& loop, int unit) {
    const Rgba colour = loop.on ? kLoopOn : kLoopOff;
    if (loop.set()) {
        g_canvas.fill(bar.x(loop.start), kLoopY * unit, bar.x(loop.end) - bar.x(loop.start),
                      kLoopHeight * unit, colour);
    } else if (loop.start >= 0.0) {
        // With a start but no later end there is no stretch to show yet, so the start alone gets a
        // mark one unit wide.
        g_canvas.fill(bar.x(loop.start), kLoopY * unit, unit, kLoopHeight * unit, colour);
    }
}

void drawGraph(const FrameTimes& times, int right, int unit) {
    // The full width is reserved from the outset: bars fill it from the left, and once all slots
    // are taken the oldest time drops off and the graph scrolls.
    const int left = right - FrameTimes::kSlots * unit;
    const int height = kGraphHeight * unit;
    const int bottom = kGraphY * unit;
    for (int i = 0; i < times.count(); ++i) {
        const double seconds = times.at(i);
        // At unit 1 the graph is 22 pixels high, so 25 ms gives 5.5, cut to 5; times of 100 ms and
        // more stop at the top. Very short times still get one pixel.
        const int bar = std::min(height, static_cast<int>(seconds / kGraphFullSeconds * height));
        g_canvas.fill(left + i * unit, bottom, unit, std::max(bar, 1),
                      seconds > kSixtyFps ? kGraphSlow : kGraphBar);
    }
    const int sixty = bottom + static_cast<int>(kSixtyFps / kGraphFullSeconds * height);
    g_canvas.fill(left, sixty, FrameTimes::kSlots * unit, 1, kSixtyLine);
    g_canvas.text(left - OverlayCanvas::textWidth("60 FPS ", unit), sixty - unit * 3, "60 FPS",
                  kSixtyLine, unit);
}

// "  84.37 S  BAR 41.3  OEIL  PAUSED  LOOP 70.00-80.00 ON"
void drawStatus(const ToolView& view, int unit) {
    char line[kLineSize];
    // `x` moves on past each part that is drawn, so a part left out leaves no gap.
    int x = kMargin * unit;
    std::snprintf(line, sizeof line, "%7.2f S", view.now);
    x += g_canvas.text(x, kTextY * unit, line, kText, unit) + kMargin * unit;
    BarBeat beat;
    if (soundtrackBarBeat(view.now, beat)) {
        std::snprintf(line, sizeof line, "BAR %d.%d", beat.bar, beat.beat);
        x += g_canvas.text(x, kTextY * unit, line, kText, unit) + kMargin * unit;
    }
    if (const ShowSceneRow* scene = sceneAt(view.now))
        x += g_canvas.text(x, kTextY * unit, scene->name, kText, unit) + kMargin * unit;
    if (view.paused) x += g_canvas.text(x, kTextY * unit, "PAUSED", kLoopOn, unit) + kMargin * unit;
    if (view.lastSeek >= 0.0) {
        std::snprintf(line, sizeof line, "SEEK %.2f S", view.lastSeek);
        x += g_canvas.text(x, kTextY * unit, line, kText, unit) + kMargin * unit;
    }
    if (view.loop.set()) {
        std::snprintf(line, sizeof line, "LOOP %.2f-%.2f %s", view.loop.start, view.loop.end,
                      view.loop.on ? "ON" : "OFF");
        g_canvas.text(x, kTextY * unit, line, view.loop.on ? kLoopOn : kLoopOff, unit);
    }
}

} // namespace

void drawToolOverlay(const ToolView& view, int width, int height) {
    // Whole-number division keeps the font's pixels square: a width of 1920 gives unit 3, and
    // anything below 1024 gives 1.
    const int unit = std::max(1, width / kUnitWidth);
    const int band = std::min(kBandHeight * unit, height);
    g_canvas.reset(width, band);
    g_canvas.fill(0, 0, width, band, kBackground);
    const BarGeometry bar{kMargin * unit, width - 2 * kMargin * unit};
    drawScenes(bar, unit);
    drawCues(bar, view.now, unit);
    drawLoop(bar, view.loop, unit);
    // Centred on the current time, the head spans 14 to 36 units in height: past the loop strip
    // and the cue ticks, up to where the graph begins.
    g_canvas.fill(bar.x(view.now) - unit / 2, (kBarY - kHeadOver) * unit, unit,
                  (kBarHeight + kTickHeight + 2 * kHeadOver) * unit, kHead);
    if (view.frameTimes) drawGraph(*view.frameTimes, width - kMargin * unit, unit);
    drawStatus(view, unit);
    // Blending lets the picture show through the background, whose alpha is 170 of 255.
    drawScreenPixels(0, 0, width, band, g_canvas.pixels(), true);
}
