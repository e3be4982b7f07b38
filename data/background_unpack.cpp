#include "data/background_unpack.h"

void BackgroundUnpack::start(GtzEntry& entry) {
    finish();
    entry_ = &entry;
    unpacked_ = false;
    thread_ = std::thread([this] { unpacked_ = unpackEntry(*entry_); });
}

bool BackgroundUnpack::finish() {
    if (!entry_) return false;
    thread_.join();
    entry_ = nullptr;
    return unpacked_;
}
