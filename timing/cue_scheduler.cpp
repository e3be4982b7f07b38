/*
 * Keeps cue lists sorted by start time and, on each tick, calls back the cues that are due.
 * createList does the sorting, and tick walks from the earliest list, passing those whose window
 * holds the time down to fireList and fireCue. The scheduler owns the lists and cues it returns
 * and frees them in its destructor.
 */
#include "timing/cue_scheduler.h"

CueScheduler* cueScheduler = nullptr;

namespace {

void fireCue(Cue* cue, float local) {
    for (CueAction* action = cue->actions; action; action = action->next) {
        if (action->repeat == 0 && action->fired) continue;
        action->callback(cue, local - cue->time, cue->index, 0);
        action->fired = 1;
    }
}

void fireList(CueList* list, float t) {
    const float local = t - list->start;
    // Due cues fire latest added first, whatever their times, because addCue pushes to the front.
    for (Cue* cue = list->cues; cue; cue = cue->next) {
        // A cue jumped over by a long frame still fires while its list is active: time 2.5 at
        // local 2.75 is called 0.25 late.
        if (cue->time <= local) fireCue(cue, local);
    }
}

} // namespace

CueScheduler::~CueScheduler() {
    while (head_) {
        CueList* list = head_;
        head_ = list->next;
        while (list->cues) {
            Cue* cue = list->cues;
            list->cues = cue->next;
            while (cue->actions) {
                CueAction* action = cue->actions;
                cue->actions = action->next;
                delete action;
            }
            delete cue;
        }
        delete list;
    }
}

CueList* CueScheduler::createList(const char* name, float start, float end) {
    CueList* list = new CueList;
    list->name = name;
    list->start = start;
    list->end = end;
    CueList** link = &head_;
    while (*link && (*link)->start <= start)
        link = &(*link)->next;
    list->next = *link;
    *link = list;
    return list;
}

Cue* CueScheduler::addCue(CueList* list, int index, float time, CueCallback callback, int repeat) {
    CueAction* action = new CueAction;
    action->callback = callback;
    action->repeat = repeat;
    Cue* cue = new Cue;
    cue->actions = action;
    cue->index = index;
    cue->time = time;
    cue->next = list->cues;
    list->cues = cue;
    return cue;
}

void CueScheduler::tick(double showSeconds) {
    const float t = static_cast<float>(showSeconds);
    // next is read after firing: a list created by a callback is reached in the same tick
    for (CueList* list = head_; list; list = list->next) {
        // The lists are sorted by start, so no later one can have begun.
        if (list->start > t) break;
        if (t > list->end) continue;
        fireList(list, t);
    }
}
