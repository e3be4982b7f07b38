/*
 * Owns named tasks in a singly linked list and calls the unpaused ones in turn on each pass.
 * Killing a task only sets a flag; purge() unlinks and deletes it after the loop. A task can
 * therefore end itself while its function runs, and run() can still read its next pointer.
 */
#include "timing/task_list.h"

#include <cstring>

TaskList* mainTaskList = nullptr;

TaskList::~TaskList() {
    while (head_) {
        Task* task = head_;
        head_ = task->next;
        delete task;
    }
}

void TaskList::add(const char* name, TaskFunction function) {
    Task* task = new Task;
    task->name = name;
    task->function = function;
    if (tail_)
        tail_->next = task;
    else
        head_ = task;
    tail_ = task;
}

void TaskList::killCurrent() {
    if (current_) current_->dead = true;
}

void TaskList::run() {
    for (current_ = head_; current_; current_ = current_->next) {
        // `next` is read after the call, so a successor added by this task runs in this pass.
        if (current_->paused) continue;
        // running_ is shared by all lists. A task may run a private list, so the outer value is
        // put back once the inner call returns.
        const Task* outer = running_;
        running_ = current_;
        current_->function(this, 0);
        running_ = outer;
    }
    purge();
}

void TaskList::purge() {
    bool removed = false;
    // `link` is the address of the pointer that leads to the task, so removing the head needs no
    // special case.
    for (Task** link = &head_; *link;) {
        Task* task = *link;
        if (task->dead) {
            *link = task->next;
            delete task;
            removed = true;
        } else {
            link = &task->next;
        }
    }
    if (!removed) return;
    // The old tail may just have been deleted, so it is found again from the head. An emptied list
    // gets a null tail, which makes add() set the head anew.
    tail_ = head_;
    while (tail_ && tail_->next)
        tail_ = tail_->next;
}

Task* TaskList::find(const char* name) const {
    for (Task* task = head_; task; task = task->next) {
        if (std::strcmp(task->name.c_str(), name) == 0) return task;
    }
    return nullptr;
}

void TaskList::pause(const char* name) {
    if (Task* task = find(name)) task->paused = true;
}

void TaskList::resume(const char* name) {
    if (Task* task = find(name)) task->paused = false;
}

void TaskList::pauseAll() {
    for (Task* task = head_; task; task = task->next)
        task->paused = true;
}

void TaskList::resumeAll() {
    for (Task* task = head_; task; task = task->next)
        task->paused = false;
}
