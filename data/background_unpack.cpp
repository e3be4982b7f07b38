/*
 * Runs one unpack at a time beside the caller, joining the earlier thread before another entry
 * takes its place.
 */
#include "data/background_unpack.h"

#include <system_error>

void BackgroundUnpack::start(GtzEntry& entry) {
    finish();
    entry_ = &entry;
    unpacked_ = false;
    try {
        thread_ = std::thread([this] { unpacked_ = unpackEntry(*entry_); });
    } catch (const std::system_error&) {
        unpacked_ = unpackEntry(entry); // no thread to be had: unpacked here and now
    }
}

bool BackgroundUnpack::finish() {
    if (!entry_) return false;
    // Not joinable when start had to unpack on the caller's own thread.
    if (thread_.joinable()) thread_.join();
    entry_ = nullptr;
    return unpacked_;
}
