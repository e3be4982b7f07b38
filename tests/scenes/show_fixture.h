#pragma once

// The show's frame loop on a scripted clock, without a window: the GL table sends every call
// nowhere but records the frame operations, and every task run is noted with the show time of
// its pass. Media come from the generated archive.

#include "scenes/scene_protocol.h"
#include "timing/task_list.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct TaskRun {
    std::string name;
    TaskFunction function;
    bool inMainList;
    double showTime;
};

// Every task run since the show started (or since the test cleared it).
std::vector<TaskRun>& taskRuns();
// The frame operations since the last pass started: C clear, d depth clear, P present.
const std::string& frameOps();

class Show {
  public:
    Show();  // engine, archive, cue scheduler, scene loads, overlays, the first scene set up
    ~Show(); // the end-of-show releases, then everything torn down

    // One pass of the frame loop at the current show time; the frame operations it made.
    std::string pass();
    void advance(double seconds);
    void advanceTo(double showSeconds);
    // Passes at `fps` until the show stops or reaches `until`; a jump (from, to) makes the
    // frame that reaches `from` last until `to`.
    void play(double fps, double until = 1e9, std::vector<std::pair<double, double>> jumps = {});

    TaskList mainTasks;
};

// Show time of the first run of a task, in the main list or a private one; -1 if none.
double firstRun(const std::string& name);
// The tasks of the main list in order, a task that runs for many frames counted once.
std::vector<std::string> mainChain();

// One captured frame: RGB bytes, rows top first (empty when there was no such frame).
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // Mean value (0 ... 255) of one channel (0 red, 1 green, 2 blue) or of all three (−1)
    // over the part [left, right) × [top, bottom) of the frame, in fractions of its size.
    double mean(double left = 0, double right = 1, double top = 0, double bottom = 1,
                int channel = -1) const;
};

// The program's own frames of a stretch of the show, 640 × 480 without sound, in a fresh
// directory of this process under the temporary directory (removed again by the destructor).
class CapturedShow {
  public:
    // Show time `start` (0: the whole show) to `until` at `fps` frames per second.
    CapturedShow(const std::string& name, int fps, double start, double until);
    ~CapturedShow();
    CapturedShow(const CapturedShow&) = delete;
    CapturedShow& operator=(const CapturedShow&) = delete;

    bool ran() const { return ran_; }
    // The frame shown at `seconds`.
    CapturedFrame frame(double seconds) const;
    // Mean brightness (0 ... 255) of the frame shown at `seconds`, its RGB bytes into `rgb`;
    // −1 when there is no such frame.
    double meanBrightness(double seconds, std::vector<uint8_t>& rgb) const;

  private:
    std::filesystem::path dir_;
    int fps_;
    bool ran_ = false;
};
