/*
 * Serves a stream from a block in memory through the same operations as the file input. The form
 * holds the block's start, size and current pointer; nothing is copied at open or freed at close.
 */
#include "sound/drivers/memory_input.h"

#include <algorithm>
#include <cstring>

namespace {

enum Origin { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

// Here `source` is the address of the data and the third argument is its size, where the file
// input takes a path and a start position.
int open(StreamForm* form, const char* source, int size) {
    if (!source || size <= 0) return -1;
    form->inputStart = reinterpret_cast<const unsigned char*>(source);
    form->inputCurrent = form->inputStart;
    form->inputSize = size;
    return 0;
}

int read(StreamForm* form, void* destination, int length) {
    if (!form->inputStart) return -1;
    const unsigned char* end = form->inputStart + form->inputSize;
    // The end of the block answers -1, where the file input answers 0.
    if (form->inputCurrent >= end) return -1;
    // A negative length counts as 0, and a read near the end is cut: with 30 bytes left, asking
    // for 100 gives 30.
    int count = static_cast<int>(std::min<long>(std::max(length, 0), end - form->inputCurrent));
    std::memcpy(destination, form->inputCurrent, count);
    form->inputCurrent += count;
    return count;
}

int seek(StreamForm* form, int offset, int origin) {
    if (!form->inputStart) return -1;
    long base;
    switch (origin) {
    case kFromStart:
        base = 0;
        break;
    case kFromCurrent:
        base = form->inputCurrent - form->inputStart;
        break;
    case kFromEnd:
        base = form->inputSize;
        break;
    default:
        return -1;
    }
    // Targets outside the block stop at its edges: in a block of 100 bytes, moving 20 on from 90
    // lands on 100, where the next read gives -1.
    form->inputCurrent = form->inputStart + std::clamp<long>(base + offset, 0, form->inputSize);
    return 0;
}

int size(StreamForm* form) { return form->inputSize; }

int close(StreamForm* form) {
    form->inputSize = 0;
    form->inputStart = nullptr;
    form->inputCurrent = nullptr;
    return 0;
}

} // namespace

const InputDriver orvlMemoryInput = {"Memory Input Driver v1.02", open, read, seek, size, close};
