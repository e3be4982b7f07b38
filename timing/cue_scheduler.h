#pragma once

#include <string>

// Timed events against the music. A scene creates a named CueList active over a window of
// show time and fills it with cues; once per frame, before the tasks run, the scheduler fires
// every cue whose time has come, passing its index to the scene's one callback.

struct Cue;

// (the cue, seconds by which the list's local time exceeds the cue's time, index, always 0)
using CueCallback = void (*)(Cue* cue, float late, int index, int unused);

struct CueAction {
    CueCallback callback = nullptr;
    int repeat = 0; // 0: call once; otherwise on every tick from the cue's time to the list's end
    int fired = 0;
    CueAction* next = nullptr;
};

struct Cue {
    CueAction* actions = nullptr; // most recently added first
    int index = 0;
    float time = 0.0f; // seconds after the list's start
    Cue* next = nullptr;
};

struct CueList {
    std::string name; // e.g. "NebuHC"; informative only
    float start = 0.0f;
    float end = 0.0f;    // inclusive
    Cue* cues = nullptr; // most recently added first
    CueList* next = nullptr;
};

class CueScheduler {
  public:
    CueScheduler() = default;
    CueScheduler(const CueScheduler&) = delete;
    CueScheduler& operator=(const CueScheduler&) = delete;
    ~CueScheduler();

    // Linked behind every list whose start is <= start: equal starts keep creation order.
    CueList* createList(const char* name, float start, float end);
    // The new cue goes to the head of the list's cues.
    Cue* addCue(CueList* list, int index, float time, CueCallback callback, int repeat = 0);

    // Fires what is due at this show time (seconds, rounded to a float as the cues are).
    void tick(double showSeconds);

    const CueList* lists() const { return head_; }

  private:
    CueList* head_ = nullptr;
};

// The one scheduler of the show, while it runs; null otherwise.
extern CueScheduler* cueScheduler;
