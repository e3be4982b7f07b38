#pragma once

#include "data/gtz_archive.h"

#include <thread>

// One archive file unpacked on a thread of its own while the caller goes on (the soundtrack
// inflates on the second core while the scenes load). Until finish, only that thread touches
// the entry's output; the caller may look the entry up but not read or retrieve it.
class BackgroundUnpack {
  public:
    BackgroundUnpack() = default;
    BackgroundUnpack(const BackgroundUnpack&) = delete;
    BackgroundUnpack& operator=(const BackgroundUnpack&) = delete;
    ~BackgroundUnpack() { finish(); }

    // Starts unpacking `entry`; one still running is finished first.
    void start(GtzEntry& entry);
    // The entry started and not finished yet, or null.
    const GtzEntry* pending() const { return entry_; }
    // Waits for the pending entry: true when its output holds the whole file.
    bool finish();

  private:
    // Set by the caller before the thread starts; read by both, written by neither until finish.
    GtzEntry* entry_ = nullptr;
    // Written by the unpacking thread (with the entry's output) and read by the caller only
    // after finish has joined it: the join is the one hand-over.
    bool unpacked_ = false;
    std::thread thread_;
};
