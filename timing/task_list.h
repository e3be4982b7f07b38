#pragma once

#include <string>

class TaskList;

// A task's one frame of work. `list` is the list running it, or null when the function is
// called directly (a release at the end of the show): it must then leave lists alone.
// `unused` is always 0.
using TaskFunction = void (*)(TaskList* list, int unused);

struct Task {
    std::string name;
    TaskFunction function = nullptr;
    bool paused = false;
    bool dead = false; // freed at the end of the pass that marked it
    Task* next = nullptr;
};

// Named cooperative tasks, run in order of addition once per pass. A task that ends itself
// and adds its successor hands over within the same pass.
class TaskList {
  public:
    TaskList() = default;
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList();

    void add(const char* name, TaskFunction function);
    // Marks the task being run now; does nothing outside run().
    void killCurrent();
    void run();

    // The first task of that name (exact, case-sensitive), or null.
    Task* find(const char* name) const;
    void pause(const char* name);
    void resume(const char* name);
    void pauseAll();
    void resumeAll();

    Task* head() const { return head_; }
    Task* tail() const { return tail_; }
    Task* current() const { return current_; }
    // The innermost task being run now by any list (a private list's task inside its host's),
    // or null between passes.
    static const Task* running() { return running_; }

  private:
    void purge();

    Task* head_ = nullptr;
    Task* tail_ = nullptr;
    Task* current_ = nullptr;
    static inline const Task* running_ = nullptr;
};

// The list the frame loop runs, while the show runs; null otherwise.
extern TaskList* mainTaskList;
