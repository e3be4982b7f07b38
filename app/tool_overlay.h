#pragma once

#include "app/tool_control.h"

#include <array>

// The last few seconds' frame times, for the timeline's graph.
class FrameTimes {
  public:
    static constexpr int kSlots = 240;
    void add(double seconds) {
        slots_[next_] = static_cast<float>(seconds);
        next_ = (next_ + 1) % kSlots;
        if (count_ < kSlots) ++count_;
    }
    int count() const { return count_; }
    // The i-th of the kept times, the oldest first.
    float at(int i) const { return slots_[(next_ - count_ + i + kSlots) % kSlots]; }

  private:
    std::array<float, kSlots> slots_{};
    int next_ = 0;
    int count_ = 0;
};

// What the timeline shows.
struct ToolView {
    double now = 0.0; // show time of the shown frame
    bool paused = false;
    ToolLoop loop;
    const FrameTimes* frameTimes = nullptr;
    double lastSeek = -1.0; // seconds the last seek took; negative: none yet
};

// Draws the timeline over the bottom of the picture (width x height, as drawn): the whole show
// as a bar of named scenes, the cues of the lists active now as ticks, the play head, the loop,
// the time (and the soundtrack's bar.beat), and the frame times against the 60 fps line.
void drawToolOverlay(const ToolView& view, int width, int height);
