#pragma once

// The show's frame loop on a scripted clock, without a window: the engine draws into a
// renderer that sends its GL calls nowhere, the frame operations are recorded, and every task
// run is noted with the show time of its pass. Media come from the generated archive.

#include "scenes/scene_protocol.h"
#include "timing/task_list.h"

#include <cstdint>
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

// The program itself on the generated archive, silent at 640 x 480, writing the frames from
// show time `start` up to `until` at `fps` into a fresh temporary directory named after `name`
// and this process (test runs of other checkouts may capture at the same time); the directory,
// or an empty string when the program failed.
std::string captureShow(const std::string& name, int fps, double start, double until);
// The frame of such a capture at show time `seconds`.
std::string capturedFrame(const std::string& dir, int fps, double seconds);
// Mean brightness (0 ... 255) of a captured frame, its pixels in `rgb`; -1 when unreadable.
double meanBrightness(const std::string& path, std::vector<uint8_t>& rgb);
