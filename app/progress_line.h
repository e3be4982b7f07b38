#pragma once

#include <cstdint>

// A line on the error stream that follows a long job frame by frame: the frame, the share
// done, the time spent and the time left at the pace so far. On a terminal it is rewritten in
// place at most a few times a second; elsewhere (a log) a new line comes now and then.
class ProgressLine {
  public:
    // `frames`: how many the job should take; a job that takes more counts those.
    void start(const char* what, int64_t frames);
    // `done` frames are finished.
    void update(int64_t done);
    // The job's last state, and the line ends.
    void finish(int64_t done);
    // The job stops short: what is written next starts on a line of its own.
    void breakOff();

  private:
    void show(int64_t done);

    const char* what_ = "";
    int64_t frames_ = 0;
    double started_ = 0.0;
    double shown_ = 0.0;
    bool terminal_ = false;
    bool active_ = false;
};
