#pragma once

// The show's frame loop on a scripted clock, without a window: the engine draws into a
// renderer that sends its GL calls nowhere, the frame operations are recorded, and every task
// run is noted with the show time of its pass. Media come from the generated archive.

#include "scenes/scene_protocol.h"
#include "timing/task_list.h"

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

// The program itself run to a capture at 640 x 480, silent, at `fps` frames per second of show
// time until `until`, into a fresh folder under the test's temporary directory (removed after).
class CapturedShow {
  public:
    CapturedShow(const std::string& name, int fps, double until);
    ~CapturedShow();
    CapturedShow(const CapturedShow&) = delete;
    CapturedShow& operator=(const CapturedShow&) = delete;

    bool ran() const { return ran_; }
    // The frame shown at `seconds`: RGB rows, top first; empty when there is none.
    std::vector<uint8_t> frameAt(double seconds) const;

  private:
    std::string dir_;
    int fps_;
    bool ran_;
};

constexpr int kCaptureWidth = 640, kCaptureHeight = 480;

// Mean brightness (0 ... 255) of the rectangle [x0, x1) x [y0, y1) of a captured frame, the
// whole frame by default; -1 for a missing frame.
double meanBrightness(const std::vector<uint8_t>& rgb, int x0 = 0, int y0 = 0,
                      int x1 = kCaptureWidth, int y1 = kCaptureHeight);
