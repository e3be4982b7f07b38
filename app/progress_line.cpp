/*
 * Shows the progress of a long job on stderr, with an estimate of the time left. start records the
 * time and the kind of output, update prints once the interval for that output has passed, and
 * finish or breakOff ends the job. Calls outside that span print nothing.
 */
#include "app/progress_line.h"

#include "platform/counter.h"
#include "platform/terminal.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kTerminalInterval = 0.25; // seconds between two updates in place
constexpr double kLogInterval = 10.0;      // seconds between two lines of a log
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr double kPercent = 100.0;
constexpr size_t kDurationSize = 32;

double secondsNow() {
    return static_cast<double>(platform::counterNow()) /
           static_cast<double>(platform::counterFrequency());
}

// m:ss, or h:mm:ss from an hour on.
void formatDuration(double seconds, char (&text)[kDurationSize]) {
    // Rounding comes before the split into units, so 59.6 seconds gives 1:00 and not 0:60.
    // Negative times count as 0.
    const long whole = static_cast<long>(std::max(seconds, 0.0) + 0.5);
    const long hours = whole / kSecondsPerHour;
    // The remainder is taken first: 3725 seconds leave 125, which gives 2 minutes, and the whole
    // reads 1:02:05.
    const long minutes = whole % kSecondsPerHour / kSecondsPerMinute;
    const long rest = whole % kSecondsPerMinute;
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", hours, minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", minutes, rest);
    }
}

} // namespace

void ProgressLine::start(const char* what, int64_t frames) {
    what_ = what;
    frames_ = frames;
    // shown_ starts at the same moment, so the first update waits a full interval.
    started_ = shown_ = secondsNow();
    terminal_ = platform::errorStreamIsTerminal();
    active_ = true;
}

void ProgressLine::update(int64_t done) {
    if (!active_) return;
    const double interval = terminal_ ? kTerminalInterval : kLogInterval;
    if (secondsNow() - shown_ < interval) return;
    show(done);
    if (!terminal_) std::fputc('\n', stderr);
}

void ProgressLine::finish(int64_t done) {
    if (!active_) return;
    show(done);
    std::fputc('\n', stderr);
    active_ = false;
}

void ProgressLine::breakOff() {
    // Only a terminal has an unfinished line here; in a log, update has already ended its own.
    if (active_ && terminal_) std::fputc('\n', stderr);
    active_ = false;
}

void ProgressLine::show(int64_t done) {
    const double now = secondsNow();
    shown_ = now;
    // A job that runs over raises its total, so 120 done of 100 shows 120 of 120 with no time
    // left.
    const int64_t frames = std::max(frames_, done);
    const double elapsed = now - started_;
    // 30 of 120 frames in 10 seconds leave 10 * 90 / 30 = 30 seconds. The test avoids dividing by
    // 0.
    const double left = done > 0 ? elapsed * static_cast<double>(frames - done) / done : 0.0;
    char spent[kDurationSize];
    char remaining[kDurationSize];
    formatDuration(elapsed, spent);
    formatDuration(left, remaining);
    const double percent = frames > 0 ? kPercent * done / frames : kPercent;
    // on a terminal the line starts again at its left and its old tail is erased
    std::fprintf(stderr, "%s%s: frame %lld of %lld (%.1f %%), %s elapsed, %s left%s",
                 terminal_ ? "\r" : "", what_, static_cast<long long>(done),
                 static_cast<long long>(frames), percent, spent, remaining,
                 terminal_ ? "\033[K" : "");
    std::fflush(stderr);
}
